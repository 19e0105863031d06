/*
 * Raises OnClick for a click that arrives while the button is interactable, and drops it
 * otherwise.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (Interactable()) OnClick.Invoke();
}

} // namespace engine
