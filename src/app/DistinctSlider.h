#pragma once
// DistinctSlider: a whole-number slider whose positions 0, 1, 2, ... stand for the values of a
// list (the sound volume's 0, 10, ..., 100). Setting a value puts the slider on the position of
// the nearest listed value (the lower position when two are equally near).

#include "common/CommonComponent.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class Graphic;
class Slider;
} // namespace engine

namespace app {

class DistinctSlider : public common::CommonComponent {
public:
    static constexpr float INACTIVE_FILL_ALPHA = 0.5f;

    // fill: the slider's fill graphic, faded while the slider cannot be used; may be absent.
    DistinctSlider(engine::Slider* slider, engine::Graphic* fill, std::vector<float> values);

    const engine::Ref<engine::Slider> Slider;
    const engine::Ref<engine::Graphic> Fill;
    const std::vector<float> DistinctValueList;
    // Every change of the slider's position, from the player or from code.
    engine::Event<DistinctSlider&> OnValueChanged;

    float SelectedDistinctValue() const;
    void SetSelectedDistinctValue(float value);
    bool Interactable() const;
    void SetInteractable(bool value);

protected:
    void Awake() override;
};

} // namespace app
