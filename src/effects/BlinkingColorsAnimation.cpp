#include "effects/BlinkingColorsAnimation.h"

#include "common/ColorMath.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace effects {

engine::Color BlinkingColorsAnimation::ColorAt(double elapsedSec) const {
    if (Colors.empty()) return engine::Color::White();
    const double steps = StepSec > 0 ? elapsedSec / StepSec : 0;
    const double whole = std::floor(steps);
    const size_t from = static_cast<size_t>(whole) % Colors.size();
    return common::LerpColor(Colors[from], Colors[(from + 1) % Colors.size()],
                             static_cast<float>(steps - whole));
}

void BlinkingColorsAnimation::OnEnable() {
    elapsed = 0;
    Apply();
}

void BlinkingColorsAnimation::Update() {
    elapsed += GetTime().deltaTime;
    Apply();
}

void BlinkingColorsAnimation::Apply() {
    if (auto* graphic = GetNode().GetComponent<engine::Graphic>()) graphic->SetColor(ColorAt(elapsed));
}

} // namespace effects
