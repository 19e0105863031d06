/*
 * Passes the click to the ordinary button first, then opens Url unless it is empty.
 */
#include "app/LinkButton.h"

namespace app {

void LinkButton::OnPointerClick(const engine::PointerEvent& event) {
    Button::OnPointerClick(event);
    if (!Url.empty()) device.OpenURL(Url);
}

} // namespace app
