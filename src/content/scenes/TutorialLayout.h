#pragma once
// The tutorial over the play screen: a panel with the row of step markers, the step's text and the
// next and start buttons, the finger picture, and beside the settings button its tooltip and a
// blinking glow. The panel lies where the script leaves the table free: across the top rows on a
// portrait screen, over the right-hand columns on a landscape one. The text takes the size that
// fits the panel, in either language.

#include "engine/ui/TouchHands.h"
#include "flow/Tutorial.h"

namespace content {

// The tutorial's pointing hand: its fingertip at (50, 4) of the 120 x 160 picture, y up.
inline constexpr const char* FINGER_SPRITE = "art/ui/Finger.svg";
inline constexpr engine::Vec2 FINGER_TIP{0.417f, 0.975f};
inline constexpr float FINGER_ASPECT = 120.0f / 160.0f;

// The same hand drawn at the touches of a demo video (--hand, --video).
engine::HandArt TouchHandArt();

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
