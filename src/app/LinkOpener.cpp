/*
 * Finds the link under a click on the node's label and hands its address to Open, which a scene
 * may replace.
 */
#include "app/LinkOpener.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace app {

// The default Open keeps the device by reference, so the device must outlive it.
LinkOpener::LinkOpener(engine::device::Device& device)
    : Open([&device](const std::string& url) { device.OpenURL(url); }) {}

void LinkOpener::Awake() {
    label = GetNode().GetComponent<engine::Label>();
    EnsureNotNull(label);
    if (label) label->SetRaycastTarget(true); // the label catches the clicks on its links
}

void LinkOpener::OnPointerClick(const engine::PointerEvent& event) {
    if (!label) return;
    // The label is asked in its own local coordinates; an empty answer means there is nothing to
    // open.
    const std::string url = label->LinkAt(GetNode().ScreenToLocal(event.position));
    if (!url.empty() && Open) Open(url);
}

} // namespace app
