#pragma once
// FlyingScore: a gain of points (or of a life) shown where it happened, over a dark shadow of
// itself. The text fades in over 0.2 s, stays, then drifts slowly upwards with a slight random
// sideways drift while it grows, and fades out over 2.5 s from an age between 3.5 and 5 s; then
// the node destroys itself. Floor tiles hold their score in place for a while first, so a row of
// them does not smear into one cloud. Scores never pile up: every frame a score moves out of the
// way of the scores it would overlap and that come before it (the bigger text, then the one shown
// longer), the shortest way, so the loop's score, the tiles' scores and a life or a coin won at
// the same place stay readable side by side.

#include "common/CommonComponent.h"
#include "engine/ui/Label.h"

#include <optional>
#include <string>
#include <vector>

namespace effects {

class FlyingScore : public common::CommonComponent {
public:
    static constexpr float fadeInSec = 0.2f;
    static constexpr float fadeOutSec = 2.5f;
    // A start of movement closer to 0 than this (seconds) is taken as "at once", with no random wait.
    static constexpr float START_AT_ONCE_SEC = 0.0012f;

    engine::Ref<engine::Label> ScoreText;

    // A node named after the text, 200 x 200, under `parent` at `screenPosition` (pixels), with the
    // label "ScoreText": `customScoreText` when given (an empty one shows nothing), else `score` in
    // decimal; in the pipe settings' ScoreNegativeColor below 0, ScorePositiveColor otherwise. An
    // empty font name keeps the label's own font; fontSize in layout units. startMovingSec 0 moves
    // from the start; otherwise it waits that long and up to 1.5 s more.
    static FlyingScore* Create(engine::Node& parent, int score,
                               const std::optional<std::string>& customScoreText, engine::Vec2 screenPosition,
                               const std::string& scoreFontAsset, float fontSize, float startMovingSec);

    float AgeSec() const { return ageSec; }
    float Alpha() const { return alpha; }
    // Where the text's letters lie on the screen (pixels), from the font size, the number of
    // letters and the node's scale: the box that other scores keep clear of.
    engine::Rect TextRect() const;
    // Kept free between the boxes of two scores, in the units of the folder they fly in: over half
    // an em of a tile's score, so neighbours read as two numbers, not one crowded one.
    static constexpr float GAP_UNITS = 24;

protected:
    void Update() override;

private:
    // Whether this score gives way to `other`: the bigger text stays (a loop's score over its
    // tiles'), then the one shown longer, then of two made in the same frame the one made first.
    bool GivesWayTo(const FlyingScore& other) const;
    void KeepClearOfOtherScores();

    float ageStartFadeSec = 0;
    float maxAgeSec = 0;
    float alpha = 0;
    float ageStartMovingSec = 0;
    float ageSec = 0;
    engine::Vec2 speed;                    // units per second
    std::vector<engine::Rect> keepClearOf; // the boxes of the scores it gives way to, reused
};

} // namespace effects
