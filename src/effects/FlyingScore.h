#pragma once
// FlyingScore: a gain of points (or of a life) shown where it happened. The text fades in over
// 0.2 s, stays, then drifts slowly upwards with a slight random sideways drift while it grows, and
// fades out over 2.5 s from an age between 3.5 and 5 s; then the node destroys itself. Floor tiles
// hold their score in place for a while first, so a row of them does not smear into one cloud.

#include "common/CommonComponent.h"
#include "engine/ui/Label.h"

#include <optional>
#include <string>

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

protected:
    void Update() override;

private:
    float ageStartFadeSec = 0;
    float maxAgeSec = 0;
    float alpha = 0;
    float ageStartMovingSec = 0;
    float ageSec = 0;
    engine::Vec2 speed; // units per second
};

} // namespace effects
