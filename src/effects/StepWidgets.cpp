/*
 * Lights the current step's marker in a row of child images, and fills a button's bar by game
 * time: SetTimer sets the span, Update turns the elapsed share into a fill.
 */
#include "effects/StepWidgets.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace effects {

void StepBar::Refresh() {
    for (size_t i = 0; i < GetNode().ChildCount(); ++i) {
        auto* image = GetNode().Child(i)->GetComponent<engine::Image>();
        if (!image) continue;
        const bool on = static_cast<int>(i) + FirstStepIndex == index;
        image->SetSprite(on ? OnSprite : OffSprite);
        image->SetColor(on ? OnColor : OffColor);
    }
}

void ButtonTimed::Awake() {
    EnsureNotNull(FillBar);
    if (FillBar) FillBar->Stretch();
    SetFill(0);
}

void ButtonTimed::SetFill(float fill) {
    currentPercent = fill;
    // The bar's right edge comes in from the button's right edge by the part still to fill.
    if (!FillBar) return;
    // On a button 200 wide, fill 0.25 leaves 150 missing: the bar is 150 narrower and its centre
    // moves 75 left, so its left edge stays put.
    const float missing = (1 - fill) * GetNode().Size().x;
    FillBar->SetSizeDelta({-missing, 0});
    FillBar->SetAnchoredPosition({-missing / 2, 0});
}

void ButtonTimed::SetTimer(double seconds) {
    startTime = GetTime().time;
    endTime = startTime + std::max(seconds, 0.0);
    SetFill(seconds <= 0 ? 1.0f : 0.0f);
    SetEnabled(true);
}

void ButtonTimed::Update() {
    const double span = endTime - startTime;
    SetFill(span <= 0 ? 1.0f : static_cast<float>(std::min((GetTime().time - startTime) / span, 1.0)));
}

} // namespace effects
