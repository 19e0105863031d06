#pragma once
// The tutorial over the play screen: a panel with the row of step markers, the step's text and the
// next and start buttons, the finger picture, and beside the settings button its tooltip and a
// blinking glow. The panel lies where the script leaves the table free: across the top rows on a
// portrait screen, over the right-hand columns on a landscape one. The text takes the size that
// fits the panel, in either language.

#include "flow/Tutorial.h"

namespace content {

// What the play screen has built that the tutorial drives.
struct TutorialSceneParts {
    table::TableUI* table = nullptr;
    controls::RotateCircle* circles[2] = {nullptr, nullptr}; // players 0 and 1
    controls::RotateBar* barLeft = nullptr;
    controls::RotateBar* barRight = nullptr;
    engine::Node* settingsButton = nullptr;
};

// Builds the tutorial's node "Tutorial" (hidden) over `window`, with the settings button's tooltip
// and glow, and hands the table the tutorial, its start and the glow.
flow::Tutorial* BuildTutorial(engine::Node& window, const TutorialSceneParts& parts);

} // namespace content
