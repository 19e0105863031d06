/*
 * Keeps the interactable and pressed flags and shows them as a state tint on the target graphic.
 * Changes to either flag, the tints or the target end in RefreshTint, except that disabling the
 * component sets white itself.
 */
#include "engine/ui/Pressable.h"

#include "engine/core/Node.h"

namespace engine {

void Pressable::Awake() {
    targetGraphic = GetNode().GetComponent<Graphic>();
}

void Pressable::OnEnable() {
    RefreshTint();
}

void Pressable::OnDisable() {
    // Forgets the press, so the control does not come back pressed.
    pressed = false;
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetStateTint(Color::White());
}

void Pressable::SetInteractable(bool value) {
    interactable = value;
    if (!value) pressed = false;
    RefreshTint();
}

void Pressable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep its pressed or disabled tint.
    if (Graphic* old = targetGraphic.Get()) old->SetStateTint(Color::White());
    targetGraphic = graphic;
    RefreshTint();
}

void Pressable::SetTints(const PressTints& value) {
    tints = value;
    RefreshTint();
}

void Pressable::OnPointerDown(const PointerEvent&) {
    pressed = interactable;
    RefreshTint();
}

void Pressable::OnPointerUp(const PointerEvent&) {
    pressed = false;
    RefreshTint();
}

void Pressable::RefreshTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic || !IsActiveAndEnabled()) return;
    // Disabled wins over pressed.
    graphic->SetStateTint(!interactable ? tints.disabled : pressed ? tints.pressed : tints.normal);
}

} // namespace engine
