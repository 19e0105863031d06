#pragma once
// The map as the scene holds it: the map background in a scroll view, the station buttons at
// their places along its road, the dotted path, the back button, the end-of-game decoration, and
// the rate and share popups that lie over it.

#include "content/sounds/SoundCatalogue.h"
#include "engine/core/Math.h"
#include "flow/Station.h"

#include <span>
#include <vector>

namespace engine {
class Node;
}
namespace flow {
class MapWindow;
}

namespace content {

// The size of the map art's strip with the road in layout units, and the centres of its station places along
// the road (x right, y down from the art's top, as the art gives them), station 1 first.
constexpr engine::Vec2 MAP_UNITS{1080, 6000};
// The art goes on beside the road's strip, for screens wider than a phone (up to a 21:9 landscape).
constexpr engine::Vec2 MAP_ART_UNITS{2560, 6000};
std::span<const engine::Vec2> MapStationPlaces();

constexpr float STATION_BUTTON_UNITS = 130;

// One button for each station of the list; a list longer than the map has places for fails.
// The play screen it opens is set once it is built (it lies over the map).
flow::MapWindow* BuildMapWindow(engine::Node& canvas, const std::vector<pieces::StationParameters>& stations,
                                const SoundCatalogue& sounds);

} // namespace content
