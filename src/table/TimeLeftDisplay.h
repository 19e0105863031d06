#pragma once
// TimeLeftDisplay: the time bar, a radial fill that shows the model's seconds left of a full bar
// and changes colour as it empties. The model drains and charges it; this only draws it.

#include "common/CommonComponent.h"
#include "common/FunctionColor.h"

#include <limits>
#include <string>

namespace engine {
class Image;
}

namespace table {

class TimeLeftDisplay : public common::CommonComponent {
public:
    // Draws `value` seconds left of a full bar of `maxValue` (> 0), in steps of a pixel of its rim.
    // A bar `drained` by itself this frame (not refilled, not charging) moves only on the play
    // screen's slow tick; asks for a frame when the next step is due.
    void Show(float value, float maxValue, bool isChargingUp, bool drained);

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
