#include "content/texts/TextSetup.h"

#include "engine/ui/TextSetup.h"

namespace content {

void RegisterTextSetup() {
    engine::SpriteGlyphs::Set(U'\u0100', {"art/IconSettings.svg", 1, true});
    engine::SpriteGlyphs::Set(U'\u01D5', {"art/IconLocked.svg", 0.8f, true});
}

} // namespace content
