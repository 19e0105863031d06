#pragma once
// The game's scene: the canvas with the application object, its sound and music managers, the
// share helper, the frame-rate control, the main menu the game starts on, every window of the
// application shell and the play screen.

#include "engine/core/Scene.h"
#include "engine/device/Services.h"
#include "i18n/Trans.h"

#include <optional>
#include <string>

namespace content {

struct AppOptions {
    std::optional<i18n::Languages> language; // --lang: played in and kept, whatever was saved
    std::optional<int> station;              // --station N
    bool chosenGame = false;    // --seed, --record or --replay: a game of its own, not a kept one
    std::optional<int> players; // --players: played by so many, and kept
    bool explained = false;     // --explained: every first-time explanation seen, and kept
    std::string window;         // --window: opened at start, for screenshots
    bool showFPS = false;       // --fps: the measured frame rate in a corner
    bool debug = false;         // --debug: debug mode from the start, this a development device
    std::string stationList;    // the file of the station list (assets/stations.xml)
    std::string dumpStateFile;  // --dump-state: the table's state when the run ends
};

// The windows --window can open.
inline constexpr const char* APP_WINDOWS = "menu|settings|about|pause|gate|info|map|rate|share";

void BuildAppScene(engine::Scene& scene, engine::device::Services& services, const AppOptions& options);

} // namespace content
