#pragma once
// What debug mode adds to the play screen and the map, for testing and tuning by hand:
//   over the table, each locked cell tinted by the water flow that holds it, with the flow's
//   number (1 the oldest running), "L" on a lock no running flow explains, and the picture's
//   place outlined once it is revealed;
//   on the play screen, buttons that complete the station, take a life, fill the time bar, give
//   10,000 points and hand player 1 each special piece;
//   on the map, buttons that open every station and that reset the progress.
// None of it shows outside debug mode (DebugMode.h).

#include "common/CommonComponent.h"

#include <vector>

namespace engine {
class Image;
class Label;
} // namespace engine
namespace flow {
class GameWindow;
class MapWindow;
} // namespace flow
namespace table {
class TableUI;
}

namespace content {

// The cells' locks and flow numbers and the picture's outline, in the table's cell frame.
class TableDebugGraphics : public common::CommonComponent {
public:
    explicit TableDebugGraphics(table::TableUI& table_) : table(&table_) {}

    static constexpr float OUTLINE_CELLS = 0.07f; // the outline's width, of a cell
    static constexpr float MARK_CELLS = 0.8f;     // a lock's square, of a cell

protected:
    void Update() override;

private:
    // The i-th lock mark (a square and its number), made when first needed.
    engine::Label& Mark(size_t index);

    engine::Ref<table::TableUI> table;
    std::vector<engine::Ref<engine::Image>> outline; // left, right, bottom, top
    engine::Ref<engine::Node> marks;
};

// The station is complete at once: its picture revealed, the pipes on it (but those under running
// water) and its floor tiles taken off.
void CompleteStation(table::TableUI& table);

// The debug graphics over the table and the test buttons of the play screen.
void BuildPlayScreenDebugTools(flow::GameWindow& game);
// The test buttons of the map.
void BuildMapDebugTools(flow::MapWindow& map, int stationCount);

} // namespace content
