/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle node. Every
 * change of value goes through Set, which clamps, rounds, updates the visuals and then tells
 * listeners if the value differs. Pointer input is turned by Along into a fraction of the slide
 * area and enters through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // The old value may lie outside the new range, so this can change it and raise OnValueChanged.
    Set(value);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    Set(value);
}

void Slider::SetValue(float newValue) {
    Set(newValue);
}

float Slider::NormalizedValue() const {
    // A reversed range works too: 7 in 10..0 gives -3 / -10 = 0.3. Equal ends read 0 instead of
    // dividing by zero.
    return maxValue == minValue ? 0 : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    Set(minValue + (maxValue - minValue) * t);
}

void Slider::SetDirection(SliderDirection newDirection) {
    direction = newDirection;
    UpdateVisuals();
}

void Slider::SetFillRect(Node* node) {
    fillRect = node;
    UpdateVisuals();
}

void Slider::SetHandleRect(Node* node) {
    handleRect = node;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Pressable::OnEnable();
    UpdateVisuals();
}

void Slider::Set(float newValue) {
    // The range may run backwards, but clamp needs its bounds in order.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    newValue = std::clamp(newValue, low, high);
    if (wholeNumbers) newValue = std::round(newValue);
    const bool changed = newValue != value;
    value = newValue;
    // Runs even for an unchanged value, since a new range moves the handle all the same.
    UpdateVisuals();
    if (changed) OnValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight;
    // Replaces only the coordinate along the slide, keeping the anchors set across it.
    const auto along = [&](Vec2 anchor, float v) {
        return horizontal ? Vec2{v, anchor.y} : Vec2{anchor.x, v};
    };
    if (Node* fill = fillRect.Get())
        fill->SetAnchors(along(fill->AnchorMin(), 0), along(fill->AnchorMax(), t));
    if (Node* handle = handleRect.Get())
        handle->SetAnchors(along(handle->AnchorMin(), t), along(handle->AnchorMax(), t));
}

Node& Slider::SlideArea() const {
    // The anchors are fractions of the parent, so the pointer is measured against that same
    // rectangle, the handle's parent first.
    for (const Node* part : {handleRect.Get(), fillRect.Get()})
        if (part && part->Parent()) return *part->Parent();
    return GetNode();
}

float Slider::Along(Vec2 screenPoint) const {
    const Node& area = SlideArea();
    const Vec2 local = area.ScreenToLocal(screenPoint);
    const Rect rect = area.LocalRect();
    const bool horizontal = direction == SliderDirection::LeftToRight;
    const float length = horizontal ? rect.width : rect.height;
    // An area without length cannot be divided by, so it reads 0. Results outside 0..1 are left
    // for Set to clamp.
    if (length <= 0) return 0;
    return horizontal ? (local.x - rect.x) / length : (local.y - rect.y) / length;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Pressable::OnPointerDown(event);
    if (!Interactable()) return;
    grabOffset = 0;
    if (const Node* handle = handleRect.Get();
        handle && handle->LocalRect().Contains(handle->ScreenToLocal(event.position))) {
        // Pressing at 0.43 on a handle centred at 0.40 stores 0.03, which OnDrag subtracts so that
        // the handle does not jump under the pointer.
        grabOffset = Along(event.position) - Along(handle->LocalToScreen(handle->LocalRect().Center()));
        return;
    }
    // A press beside the handle brings the value there at once, and dragging goes on from it with
    // no offset.
    SetNormalizedValue(Along(event.position));
}

void Slider::OnDrag(const PointerEvent& event) {
    if (Interactable()) SetNormalizedValue(Along(event.position) - grabOffset);
}

} // namespace engine
