/*
 * Translates between a slider's position and the list entry at that index. Reading takes the entry
 * under the position, setting moves the slider to the nearest entry, and the slider's own change
 * event is passed on with this component as its argument.
 */
#include "app/DistinctSlider.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

#include <cmath>

namespace app {

DistinctSlider::DistinctSlider(engine::Slider* slider, engine::Graphic* fill, std::vector<float> values)
    : Slider(slider), Fill(fill), DistinctValueList(std::move(values)) {}

void DistinctSlider::Awake() {
    EnsureNotNull(Slider);
    if (!Slider) return;
    if (!Slider->WholeNumbers()) engine::Log::Warning("DistinctSlider.wholeNumbers should be true.");
    Slider->OnValueChanged.Add(this, [this](float) { OnValueChanged.Invoke(*this); });
}

float DistinctSlider::SelectedDistinctValue() const {
    if (DistinctValueList.empty() || !Slider) return 0;
    // The cast drops any fraction and the ends are clamped: with 11 values, 3.7 gives entry 3 and
    // 12 gives the last.
    const int i = static_cast<int>(Slider->Value());
    const int count = static_cast<int>(DistinctValueList.size());
    if (i < 0) return DistinctValueList.front();
    if (i < count - 1) return DistinctValueList[static_cast<size_t>(i)];
    return DistinctValueList.back();
}

void DistinctSlider::SetSelectedDistinctValue(float value) {
    if (!Slider) return;
    size_t nearest = 0;
    // With 0, 10, 20 and a value of 15, entry 2 is no nearer than entry 1, so position 1 stays. An
    // empty list gives position 0.
    for (size_t i = 1; i < DistinctValueList.size(); ++i)
        if (std::abs(DistinctValueList[i] - value) < std::abs(DistinctValueList[nearest] - value))
            nearest = i;
    Slider->SetValue(static_cast<float>(nearest));
}

bool DistinctSlider::Interactable() const {
    return Slider && Slider->Interactable();
}

void DistinctSlider::SetInteractable(bool value) {
    if (Slider) Slider->SetInteractable(value);
    if (engine::Graphic* fill = Fill.Get())
        fill->SetColor(fill->GetColor().WithAlpha(value ? 1 : INACTIVE_FILL_ALPHA));
}

} // namespace app
