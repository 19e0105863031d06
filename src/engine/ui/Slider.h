#pragma once
// Slider: a value between a minimum and a maximum, shown by a fill that grows from the start and
// a handle that sits at the value. Pressing the track jumps there; dragging the handle moves it
// from where it was grabbed, so it never jumps under the finger. Both move within the slide area:
// the handle's parent (or the fill's, or else the slider's own node).

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Pressable.h"

namespace engine {

class Node;

enum class SliderDirection { LeftToRight, BottomToTop };

class Slider : public Pressable, public IDragHandler {
public:
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    // Only whole-number positions: 0..4 has the five positions 0, 1, 2, 3, 4.
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool on);

    // Kept within the range and rounded to a whole number when asked to; OnValueChanged tells
    // every change, from the user or from code.
    float Value() const { return value; }
    void SetValue(float newValue);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Event<float> OnValueChanged;

    SliderDirection Direction() const { return direction; }
    void SetDirection(SliderDirection newDirection);
    // The fill's anchors span 0..value along the direction; the handle's anchors sit at the value.
    Node* FillRect() const { return fillRect.Get(); }
    void SetFillRect(Node* node);
    Node* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(Node* node);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnEnable() override;

private:
    void Set(float newValue);
    void UpdateVisuals();
    Node& SlideArea() const;
    // Where the screen point lies along the slide area, 0..1 from its start.
    float Along(Vec2 screenPoint) const;

    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Node> fillRect, handleRect;
    float grabOffset = 0; // normalised: the press's distance from the handle's centre
};

} // namespace engine
