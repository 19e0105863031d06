#include "table/TimeLeftDisplay.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace table {

void TimeLeftDisplay::Awake() {
    BarImage();
}

engine::Image* TimeLeftDisplay::BarImage() {
    if (!image) {
        image = GetNode().GetComponent<engine::Image>();
        EnsureNotNull(image);
        if (image) {
            image->SetType(engine::ImageType::Filled);
            image->SetFillMethod(engine::FillMethod::Radial360);
            image->SetFillOrigin(engine::FillOrigin::Top);
            image->SetFillClockwise(true);
            image->SetFillAmount(1);
        }
    }
    return image.Get();
}

void TimeLeftDisplay::Refresh(float deltaValueSec) {
    engine::Image* bar = BarImage();
    if (maxValue <= 0) maxValue = 0.001f;
    const float old = value;
    float next = isChargingUp ? old + deltaValueSec / CHARGE_UP_SEC * maxValue : old - deltaValueSec;
    if (next > 0.999f * maxValue) isChargingUp = false;
    value = std::clamp(next, 0.0f, maxValue);
    const float fill = std::clamp(value / maxValue, 0.0f, 1.0f);
    if (bar) {
        bar->SetFillAmount(fill);
        bar->SetColor(FuncPercentColor.Get(fill));
    }
    if (old >= 0.001f && value < 0.001f) TimeIsUp.Invoke();
}

std::string GetLivesString(int value) {
    static const std::string FULL = "\u2665", EMPTY = "\u2661";
    switch (value) {
    case 0:
        return EMPTY + EMPTY + EMPTY;
    case 1:
        return FULL + EMPTY + EMPTY;
    case 2:
        return FULL + FULL + EMPTY;
    case 3:
    case 4:
    case 5: {
        std::string hearts;
        for (int i = 0; i < value; ++i)
            hearts += FULL;
        return hearts;
    }
    default:
        return FULL + "\u00D7" + std::to_string(value);
    }
}

} // namespace table
