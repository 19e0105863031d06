#include "effects/FlyingScore.h"

#include "common/NumberStringCache.h"
#include "common/Unicode.h"
#include "effects/Falling.h"
#include "pieces/PipeSettings.h"

#include <algorithm>
#include <cmath>

namespace effects {

using engine::Rect;
using engine::Vec2;

namespace {
// The ink of a score's text in ems: digits are about 0.6 em wide and 0.8 em high, in both faces.
constexpr float LETTER_WIDTH_EM = 0.62f;
constexpr float TEXT_HEIGHT_EM = 0.8f;
// A score untangles itself from the others in at most this many rounds a frame; each round moves
// it out of every box it still overlaps.
constexpr int CLEARING_ROUNDS = 8;

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The shortest move (screen pixels) that takes `a` out of `b`: along one axis, to the nearer side.
Vec2 WayOut(const Rect& a, const Rect& b) {
    const float left = b.xMin() - a.xMax(), right = b.xMax() - a.xMin();
    const float down = b.yMin() - a.yMax(), up = b.yMax() - a.yMin();
    const float dx = -left < right ? left : right;
    const float dy = -down < up ? down : up;
    return std::abs(dx) < std::abs(dy) ? Vec2{dx, 0} : Vec2{0, dy};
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
    for (int round = 0; round < CLEARING_ROUNDS; ++round) {
        bool moved = false;
        for (size_t i = 0; i < folder->ChildCount(); ++i) {
            const FlyingScore* other = folder->Child(i)->GetComponent<FlyingScore>();
            if (!other || other == this || !other->GetNode().ActiveSelf() || !GivesWayTo(*other)) continue;
            Rect keep = other->TextRect();
            keep = {keep.x - gap, keep.y - gap, keep.width + 2 * gap, keep.height + 2 * gap};
            const Rect mine = TextRect();
            if (!Overlap(mine, keep)) continue;
            engine::Node& node = GetNode();
            node.SetPosition(node.Position() + WayOut(mine, keep));
            moved = true;
        }
        if (!moved) return;
    }
}

} // namespace effects
