/*
 * Turns a stored index into a sprite name on the node's image, and hides the image when that name
 * is empty.
 */
#include "i18n/SpriteSelector.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace i18n {

void SpriteSelector::SetIndex(int value) {
    index = value;
    Redraw();
}

void SpriteSelector::Redraw() {
    auto* image = GetNode().GetComponent<engine::Image>();
    if (!IsActiveAndEnabled() || !image) return;
    const bool inList = index >= 0 && index < static_cast<int>(SpriteList.size());
    // With three names, 0 to 2 pick a picture; -1 or 3 sets an empty name.
    image->SetSprite(inList ? SpriteList[static_cast<size_t>(index)] : std::string());
    image->SetEnabled(!image->Sprite().empty());
}

const std::string& SpriteSelector::Sprite() const {
    // Static because the caller gets a reference that must outlive the call.
    static const std::string none;
    const auto* image = GetNode().GetComponent<engine::Image>();
    return image ? image->Sprite() : none;
}

engine::Color SpriteSelector::Color() const {
    const auto* image = GetNode().GetComponent<engine::Image>();
    return image ? image->GetColor() : engine::Color::White();
}

} // namespace i18n
