#pragma once
// The play screen as the scene holds it: the table scene stretched over the screen, the back and
// pause buttons in the header's left corner and the settings button in its right, a rotate circle
// for each player and a rotate bar on each side edge; and the station it plays, kept on a hidden
// node. With the window that stands where the map will be.

#include "app/EscHandlerWindow.h"
#include "content/sounds/SoundCatalogue.h"
#include "engine/device/FramePacing.h"
#include "flow/Station.h"

#include <functional>
#include <optional>
#include <vector>

namespace app {
class DialogPopupWindow;
class FPSController;
} // namespace app
namespace flow {
class GameWindow;
class InfoPopupWindow;
class StationEndWindow;
} // namespace flow

namespace content {

constexpr float ROTATE_CIRCLE_UNITS = 420;      // the circle's diameter: the ring about a piece
constexpr float ROTATE_BAR_UNITS = 80;          // the bar's width: the rail's at the side edge
constexpr float ROTATE_BAR_ALPHA = 0.85f;       // the bar's own look, once it has settled
constexpr float ROTATE_BAR_CLEARANCE_UNITS = 6; // between the bar and the table's frame
constexpr float CORNER_BUTTON_UNITS = 120;

flow::GameWindow* BuildGameWindow(engine::Node& canvas, flow::InfoPopupWindow* info,
                                  app::DialogPopupWindow* pause, app::FPSController* fps,
                                  engine::device::FramePacing& pacing, const SoundCatalogue& sounds);

// The first-time explanations over the play screen (InfoPopupLayout.cpp).
flow::InfoPopupWindow* BuildInfoPopupWindow(engine::Node& canvas);
// The panel at a game's end over the play screen (StationEndLayout.cpp).
flow::StationEndWindow* BuildStationEndWindow(engine::Node& canvas);

// The station to play of a list of `stationCount` (at least 1): the one asked for, else the one
// after the last completed; the last one once all are completed.
int StationToPlay(std::optional<int> asked, int completedStationID, int stationCount);

// A station of the list as a component, on a hidden node under `parent`.
flow::Station* AddStation(engine::Node& parent, const pieces::StationParameters& parameters);

} // namespace content
