#pragma once
// Pressable: what every control the user presses has: whether it can be used, and the tint its
// target graphic shows for that (normal, pressed while a pointer holds it, disabled). The tint is
// the graphic's state tint, so the colour the game gave the graphic is never overwritten.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct PressTints {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Pressable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // A control that cannot be used still catches presses (through its graphic) but ignores them.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    // The graphic that shows the state; the node's own graphic unless told.
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const PressTints& Tints() const { return tints; }
    void SetTints(const PressTints& value);

    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshTint();

    Ref<Graphic> targetGraphic;
    PressTints tints;
    bool interactable = true;
    bool pressed = false;
};

} // namespace engine
