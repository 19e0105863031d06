#pragma once
// MapPathDrawer: the dotted path between neighbouring stations on the map. Its node holds the dots
// as children; each dot knows the station it leads to and shows whether that one is completed.

#include "common/CommonComponent.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {
class CanvasScaler;
class Image;
} // namespace engine

namespace flow {

class Station;

class MapDot : public common::CommonComponent {
public:
    engine::Ref<Station> NextStation;
    engine::Ref<engine::Image> Image;
};

class MapPathDrawer : public common::CommonComponent {
public:
    static constexpr float MIN_DOT_DISTANCE = 25;
    static constexpr int MAX_DOT_COUNT_BEWEEN_TWO_STATIONS = 40;

    engine::Ref<engine::Node> AllStationsFolder;
    std::string MapDot1Sprite;
    engine::Color DotColorUncompleted = engine::Color::White();
    engine::Color DotColorCompleted{0.5f, 0.5f, 0.5f, 1};
    engine::Vec2 DotSize{30, 30};
    float DotDistance = 100; // in the map's own units

    // Lays out all dots (reusing the ones there are); RefreshAllDotsColors only recolours them.
    void Refresh();
    void RefreshAllDotsColors();

private:
    int DrawPath(const engine::Node& a, const engine::Node& b, Station& next, int n);
    void Colour(MapDot& dot) const;

    engine::Ref<engine::CanvasScaler> canvas;
};

} // namespace flow
