#include "table/TimeLeftDisplay.h"

#include "effects/SteppedEffect.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "table/model/TableModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

void TimeLeftDisplay::Show(float value, float maxValue, bool isChargingUp, bool drained) {
    engine::Image* bar = BarImage();
    if (!bar) return;
    // The ring is drawn in whole pixels of its rim: between two steps it stays the same
    // picture, so a still play screen draws only when the arc has moved by a pixel. While it
    // drains by itself it moves only on the first frame of a slow tick, the one the coins turn
    // on, by a pixel or a few; a refill, a charge and the empty ring show at once.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::numbers::pi_v<float> * RimDiameter())));
    const float step = std::ceil(std::clamp(value / maxValue, 0.0f, 1.0f) * static_cast<float>(steps));
    const double now = GetTime().time;
    const double tick = effects::TickIndex(now, effects::SLOW_TICK_SEC);
    if (drained && step > 0 && step < shownStep && tick == shownTick) {
        GetScene().RequestFrameAt((tick + 1) * effects::SLOW_TICK_SEC);
    } else {
        const float fill = step / static_cast<float>(steps);
        bar->SetFillAmount(fill);
        bar->SetColor(FuncPercentColor.Get(fill));
        shownStep = step;
        shownTick = tick;
        // The next step: up one while charging, down one while draining (a second a second),
        // on the tick it falls in.
        const float edge = (isChargingUp ? step : step - 1) * maxValue / static_cast<float>(steps);
        const float speed = isChargingUp ? maxValue / TableModel::CHARGE_UP_SEC : -1;
        const double due = now + (edge - value) / speed;
        if (edge >= 0)
            GetScene().RequestFrameAt(isChargingUp ? due
                                                   : effects::TickAtOrAfter(due, effects::SLOW_TICK_SEC));
    }
}

float TimeLeftDisplay::RimDiameter() const {
    const engine::Rect rect = GetNode().ScreenRect();
    return std::max(rect.width, rect.height);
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
