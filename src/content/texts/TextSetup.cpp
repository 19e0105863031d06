/*
 * Gives the engine's shared text tables the game's heading face and two code points drawn from SVG
 * art.
 */
#include "content/texts/TextSetup.h"

#include "content/scenes/UiKit.h"
#include "engine/ui/TextSetup.h"

namespace content {

void RegisterTextSetup() {
    // H2 must already be registered here, as the result of Find is dereferenced at once.
    engine::LabelStyle heading = *engine::LabelStyles::Find("H2"); // its size and weight as they are
    heading.family = ui::FamilyOf(ui::Face::Display);
    engine::LabelStyles::Set("H2", heading);
    engine::SpriteGlyphs::Set(U'\u0100', {"art/IconSettings.svg", 1, true});
    engine::SpriteGlyphs::Set(U'\u01D5', {"art/IconLocked.svg", 0.8f, true});
}

} // namespace content
