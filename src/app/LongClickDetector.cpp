#include "app/LongClickDetector.h"

namespace app {

void LongClickDetector::OnPointerDown(const engine::PointerEvent& event) {
    // A second finger on a held title times nothing new.
    if (pressedAt) return;
    pointerId = event.pointerId;
    pressedAt = GetTime().time;
}

void LongClickDetector::OnPointerUp(const engine::PointerEvent& event) {
    if (event.pointerId == pointerId) pressedAt.reset();
}

void LongClickDetector::Update() {
    if (!pressedAt || GetTime().time - *pressedAt < LongClickTime) return;
    pressedAt.reset();
    OnLongClicked.Invoke();
}

} // namespace app
