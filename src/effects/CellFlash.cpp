/*
 * Builds an image node that carries its own flash, painted at brightness 0 so that it starts dark,
 * then ages it by frame time until the node is destroyed.
 */
#include "effects/CellFlash.h"

#include <cmath>
#include <numbers>

namespace effects {

CellFlash* CellFlash::Create(engine::Node& folder, const std::string& sprite, engine::Vec2 localPosition,
                             engine::Vec2 size, const Look& look) {
    auto* image = CreateNodeWith<engine::Image>("CellFlash", folder, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    image->GetNode().SetLocalPosition(localPosition);
    auto* flash = image->GetNode().AddComponent<CellFlash>();
    flash->look = look;
    flash->image = image;
    flash->Show(0);
    return flash;
}

void CellFlash::Update() {
    ageSec += GetTime().deltaTime;
    if (ageSec >= look.seconds) {
        GetNode().Destroy();
        return;
    }
    // Each pulse rises and falls as sin squared: smooth at both ends, dark between two pulses.
    const float phase = std::numbers::pi_v<float> * static_cast<float>(look.pulses) * ageSec / look.seconds;
    // With 2 pulses in 0.6 s, an age of 0.15 s gives a phase of pi/2 and full brightness; at 0.3 s
    // the phase is pi and the flash is dark.
    Show(std::sin(phase) * std::sin(phase));
}

void CellFlash::Show(float value) {
    brightness = value;
    if (image) image->SetColor(look.color.WithAlpha(look.color.a * value));
}

} // namespace effects
