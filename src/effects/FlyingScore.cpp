#include "effects/FlyingScore.h"

#include "common/NumberStringCache.h"
#include "common/Unicode.h"
#include "effects/Falling.h"
#include "engine/ui/Renderer.h"
#include "pieces/PipeSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace effects {

using engine::Rect;
using engine::Vec2;

namespace {
// The ink of a score's text in ems: digits are about 0.6 em wide and 0.8 em high, in both faces,
// and sit a little above the middle of the line: the box is a little higher than they are.
constexpr float LETTER_WIDTH_EM = 0.62f;
constexpr float TEXT_HEIGHT_EM = 0.9f;
// A dark copy of the text beneath it, down and to the right, keeps white digits readable over
// the pale floor tiles and the bright parts of a picture they fly over.
constexpr float SHADOW_DISTANCE_EM = 0.06f;
constexpr engine::Color SHADOW_COLOR{0, 0, 0, 0.6f};
// Where a score that is in the way may go: out of one box it overlaps, past one of its four
// sides, then out of the next box it overlaps from there, so many levels deep, trying at most so
// many places a level; the nearest place free of every box wins. Finding none, it stays.
constexpr int SEARCH_DEPTH = 4;
constexpr size_t MAX_PLACES = 96;

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Rect Moved(const Rect& r, Vec2 by) {
    return {r.x + by.x, r.y + by.y, r.width, r.height};
}

// The moves that take `a` just past each side of `b`.
std::array<Vec2, 4> WaysOut(const Rect& a, const Rect& b) {
    return {Vec2{b.xMin() - a.xMax(), 0}, Vec2{b.xMax() - a.xMin(), 0}, Vec2{0, b.yMin() - a.yMax()},
            Vec2{0, b.yMax() - a.yMin()}};
}

// The shortest move found that takes `mine` clear of every box in `keep`.
Vec2 NearestFreeMove(const Rect& mine, const std::vector<Rect>& keep) {
    if (std::none_of(keep.begin(), keep.end(), [&](const Rect& k) { return Overlap(mine, k); }))
        return {0, 0};
    std::vector<Vec2> places{{0, 0}}, next;
    std::optional<Vec2> best;
    for (int depth = 0; depth <= SEARCH_DEPTH && !places.empty(); ++depth) {
        next.clear();
        for (const Vec2 move : places) {
            const Rect at = Moved(mine, move);
            const auto blocking =
                std::find_if(keep.begin(), keep.end(), [&](const Rect& k) { return Overlap(at, k); });
            if (blocking == keep.end()) {
                if (!best || move.SqrMagnitude() < best->SqrMagnitude()) best = move;
                continue;
            }
            for (const Vec2 out : WaysOut(at, *blocking))
                if (next.size() < MAX_PLACES) next.push_back(move + out);
        }
        // A place found at this depth is nearer than most found deeper; deeper ones are tried only
        // when none was free yet.
        if (best) return *best;
        std::swap(places, next);
    }
    return {0, 0};
}
} // namespace

FlyingScore* FlyingScore::Create(engine::Node& parent, int score,
                                 const std::optional<std::string>& customScoreText, Vec2 screenPosition,
                                 const std::string& scoreFontAsset, float fontSize, float startMovingSec) {
    std::string text = customScoreText ? *customScoreText : common::SharedNumberTexts().Get(score);

    auto* flying = CreateNodeWith<FlyingScore>(text, parent, Vec2{200, 200});
    flying->GetNode().SetPosition(screenPosition);
    flying->ageStartFadeSec = 3.5f + 1.5f * RandomValue();
    flying->maxAgeSec = flying->ageStartFadeSec + fadeOutSec;
    flying->ageStartMovingSec =
        std::abs(startMovingSec) < START_AT_ONCE_SEC ? 0 : startMovingSec + 1.5f * RandomValue();
    flying->speed = {10 * RandomValue() - 5, 17};

    auto* label = CreateNodeWith<engine::Label>("ScoreText", *flying, Vec2{300, 300});
    if (!scoreFontAsset.empty()) label->SetFontName(scoreFontAsset);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label->SetLineSpacing(-30);
    label->SetWordWrap(false);
    label->SetText(std::move(text));
    const pieces::PipeSettings& settings = pieces::PipeSettings::Get();
    label->SetColor((score < 0 ? settings.ScoreNegativeColor : settings.ScorePositiveColor).WithAlpha(0));
    auto* shadow = label->GetNode().AddComponent<engine::Shadow>();
    shadow->SetColor(SHADOW_COLOR);
    shadow->SetDistance(Vec2{1, -1} * (SHADOW_DISTANCE_EM * fontSize));
    flying->ScoreText = label;
    return flying;
}

void FlyingScore::Update() {
    const float deltaTime = GetTime().deltaTime;
    ageSec += deltaTime;

    engine::Node& node = GetNode();
    if (ageSec > ageStartMovingSec) {
        node.SetLocalPosition(node.LocalPosition() + speed * deltaTime);
        node.SetLocalScale(1 + 0.1f * (ageSec - ageStartMovingSec));
    }

    if (ageSec < fadeInSec)
        alpha = std::min(alpha + deltaTime / fadeInSec, 1.0f);
    else if (ageSec < ageStartFadeSec)
        alpha = 1;
    else
        alpha = std::max(alpha - deltaTime / fadeOutSec, 0.0f);
    if (engine::Label* label = ScoreText.Get()) label->SetColor(label->GetColor().WithAlpha(alpha));

    if (ageSec >= maxAgeSec) {
        node.Destroy();
        return;
    }
    KeepClearOfOtherScores();
}

Rect FlyingScore::TextRect() const {
    const engine::Label* label = ScoreText.Get();
    if (!label) return {};
    const Vec2 scale = label->GetNode().LossyScale();
    const float em = label->FontSize();
    const Vec2 size{static_cast<float>(common::CodePointCount(label->Text())) * LETTER_WIDTH_EM * em *
                        scale.x,
                    TEXT_HEIGHT_EM * em * scale.y};
    const Vec2 centre = label->GetNode().Position();
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

bool FlyingScore::GivesWayTo(const FlyingScore& other) const {
    const float size = ScoreText ? ScoreText->FontSize() : 0;
    const float otherSize = other.ScoreText ? other.ScoreText->FontSize() : 0;
    if (otherSize != size) return otherSize > size;
    if (other.ageSec != ageSec) return other.ageSec > ageSec;
    return other.GetNode().SiblingIndex() < GetNode().SiblingIndex();
}

void FlyingScore::KeepClearOfOtherScores() {
    const engine::Node* folder = GetNode().Parent();
    if (!folder || TextRect().width <= 0) return;
    const float gap = GAP_UNITS * GetNode().LossyScale().x / GetNode().LocalScale().x;
    std::vector<Rect>& keep = keepClearOf;
    keep.clear();
    for (size_t i = 0; i < folder->ChildCount(); ++i) {
        const FlyingScore* other = folder->Child(i)->GetComponent<FlyingScore>();
        if (!other || other == this || !other->GetNode().ActiveSelf() || !GivesWayTo(*other)) continue;
        const Rect r = other->TextRect();
        keep.push_back({r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap});
    }
    engine::Node& node = GetNode();
    node.SetPosition(node.Position() + NearestFreeMove(TextRect(), keep));
}

} // namespace effects
