#include "effects/FlyingScore.h"

#include "common/NumberStringCache.h"
#include "effects/Falling.h"
#include "pieces/PipeSettings.h"

#include <algorithm>
#include <cmath>

namespace effects {

using engine::Vec2;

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

    if (ageSec >= maxAgeSec) node.Destroy();
}

} // namespace effects
