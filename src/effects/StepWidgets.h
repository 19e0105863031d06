#pragma once
// The tutorial's step widgets. StepBar: a row of step markers (the node's children, each an
// image); the marker of the current step is lit.

#include "common/CommonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace effects {

class StepBar : public common::CommonComponent {
public:
    std::string OnSprite, OffSprite;
    engine::Color OnColor = engine::Color::White(), OffColor = engine::Color::White();
    int FirstStepIndex = 0; // the step number of the first marker

    int Index() const { return index; }
    void SetIndex(int value) {
        index = value;
        Refresh();
    }
    void Refresh();

private:
    int index = 0;
};

// ButtonTimed: a button that unlocks itself after a delay, its bar filling meanwhile. A click
// reports how full the bar was; the receiver decides what an early click means.
class ButtonTimed : public common::CommonComponent,
                    public engine::IPointerDownHandler,
                    public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Node> FillBar;
    bool Interactable = true;
    engine::Event<float> OnClicked;

    void SetTimer(double secBeingDisabled);
    float CurrentPercent() const { return currentPercent; }

    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerClick(const engine::PointerEvent&) override {
        if (Interactable) OnClicked.Invoke(currentPercent);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetFill(float fill);

    double startTime = 0, endTime = 0;
    float currentPercent = 0;
};

} // namespace effects
