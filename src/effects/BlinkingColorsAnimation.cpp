/*
 * Paints the node's graphic from one running time, elapsed: the colour is worked out from it
 * afresh, so no blend state is carried between ticks. SetBlinking puts that time back to zero
 * whether it turns on or off. Advance adds to it, repaints through Apply, and returns false once
 * the set rounds are over.
 */
#include "effects/BlinkingColorsAnimation.h"

#include "common/ColorMath.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace effects {

void BlinkingColorsAnimation::Awake() {
    EnsureNotNull(GetNode().GetComponent<engine::Graphic>());
}

void BlinkingColorsAnimation::SetBlinking(bool on) {
    elapsed = 0;
    Restart();
    SetEnabled(on);
    GetNode().SetActive(on);
    if (on) Apply();
}

bool BlinkingColorsAnimation::IsBlinking() const {
    return IsEnabled() && GetNode().ActiveInHierarchy();
}

engine::Color BlinkingColorsAnimation::ColorAt(float seconds) const {
    if (Colors.empty()) return engine::Color::White();
    if (Colors.size() == 1 || StepSec <= 0) return Colors.front();
    const float steps = seconds / StepSec;
    const float whole = std::floor(steps);
    // With the two default colours and 0.45 s a step, 0.6 s is 1.33 steps: the blend runs from
    // colour 1 back to colour 0, and t = 0.33 eases to about 0.26.
    const size_t from = static_cast<size_t>(whole) % Colors.size();
    // Eased at both ends, so each colour lingers a moment before the next one comes.
    const float t = steps - whole;
    const float eased = t * t * (3 - 2 * t);
    return common::LerpColor(Colors[from], Colors[(from + 1) % Colors.size()], eased);
}

bool BlinkingColorsAnimation::Advance(float seconds) {
    elapsed += seconds;
    const bool done =
        Rounds > 0 && elapsed >= static_cast<float>(Rounds) * static_cast<float>(Colors.size()) * StepSec;
    if (done) elapsed = 0; // the first colour
    Apply();
    return !done;
}

void BlinkingColorsAnimation::Apply() {
    if (auto* graphic = GetNode().GetComponent<engine::Graphic>()) graphic->SetColor(ColorAt(elapsed));
}

} // namespace effects
