#pragma once
// TimeLeftDisplay: the time bar, a radial fill that drains with game time, changes colour as it
// empties, and charges back to full (in CHARGE_UP_SEC from empty) while water runs.

#include "common/CommonComponent.h"
#include "common/FunctionColor.h"
#include "engine/core/Event.h"

#include <limits>
#include <string>

namespace engine {
class Image;
}

namespace table {

class TimeLeftDisplay : public common::CommonComponent {
public:
    static constexpr float CHARGE_UP_SEC = 3;

    float maxValue = 10; // seconds of a full bar
    float value = 0;     // seconds left
    bool isChargingUp = false;
    engine::Event<> TimeIsUp; // once each time the bar runs empty

    // Drains (or charges) by deltaValueSec and redraws the bar, in steps of a pixel of its rim,
    // draining on the play screen's slow tick; asks for a frame when the next step is due.
    void Refresh(float deltaValueSec);

    static engine::Color ColorForFill(float fill) { return FuncPercentColor.Get(fill); }

protected:
    void Awake() override;

private:
    engine::Image* BarImage();
    float RimDiameter() const; // screen pixels

    engine::Ref<engine::Image> image;
    // The ring's step on the screen, in pixels of its rim, and the slow tick it was drawn in.
    float shownStep = std::numeric_limits<float>::infinity();
    double shownTick = -1;
    static inline const common::FunctionColor FuncPercentColor{
        {0.15f, {1, 0, 0, 1}},     {0.33f, {0.9f, 0.9f, 0, 1}}, {0.47f, {0.9f, 0.9f, 0, 1}},
        {0.65f, {0, 0.85f, 0, 1}}, {0.98f, {0, 0.85f, 0, 1}},   {1.0f, {0.9f, 0.9f, 0.9f, 1}}};
};

// The lives as hearts: ♥♥♡ for 2, up to five full hearts, then ♥× and the number.
std::string GetLivesString(int value);

} // namespace table
