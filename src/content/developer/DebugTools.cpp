/*
 * Adds test aids to windows that are already built and redraws an overlay on the table from its
 * current state. Each Build function hangs a hidden node in its window and puts a ShownInDebugMode
 * on the window's own node to switch it. The overlay's Update reads the table's locks, flows and
 * picture location and keeps no copy of them between frames, only the squares it reuses. The
 * buttons act straight on the table or the stored progress through lambdas that hold references,
 * so the table and the map must live as long as the buttons can be clicked.
 */
#include "content/developer/DebugTools.h"

#include "app/ProgramGlobal.h"
#include "content/developer/DebugMode.h"
#include "content/scenes/UiKit.h"
#include "content/texts/ShellTexts.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/GameWindow.h"
#include "flow/MapWindow.h"
#include "persistence/Settings.h"
#include "table/TableUI.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace content {

namespace {

using common::Cell;
using engine::Node;
using engine::Vec2;

// The flows' tints, by number; a lock no running flow explains is red.
constexpr std::array<engine::Color, 4> FLOW_COLORS{
    {{0.1f, 0.5f, 1, 0.45f}, {0.1f, 0.85f, 0.4f, 0.45f}, {0.75f, 0.3f, 1, 0.45f}, {1, 0.6f, 0.1f, 0.45f}}};
constexpr engine::Color UNEXPLAINED_LOCK{1, 0.1f, 0.1f, 0.6f};
constexpr engine::Color OUTLINE_COLOR{1, 0.1f, 0.6f, 1};
constexpr float MARK_TEXT_CELLS = 0.45f; // the flow number's size, of a cell

// The buttons, in layout units: a column at the right edge of the screen.
constexpr Vec2 BUTTON_SIZE{300, 78};
constexpr float BUTTON_GAP = 14, BUTTON_TEXT = 28;

// A point rather than an area: no size, and both anchors in the parent's corner, so what hangs
// under it is placed by cell positions alone.
Node* AddLayerLike(Node& content, std::string name) {
    Node* node = content.AddChild(std::move(name));
    node->SetAnchors({0, 0}, {0, 0});
    node->SetPivot({0.5f, 0.5f});
    node->SetSizeDelta({0, 0});
    return node;
}

engine::Image* AddQuad(Node& parent, std::string name) {
    auto* image = parent.AddChild(std::move(name))->AddComponent<engine::Image>();
    // The overlay lies over the table; as a raycast target it would take the pointer input meant
    // for the pieces below.
    image->SetRaycastTarget(false);
    return image;
}

// A column of test buttons under `parent`, shown only in debug mode, its top `fromTop` units
// below the top of the screen.
void AddTestButtons(Node& window, float fromTop,
                    std::vector<std::pair<const texts::Translations*, std::function<void()>>> buttons) {
    Node* column = window.AddChild("DebugButtons");
    column->Stretch();
    window.AddComponent<ShownInDebugMode>(*column);
    // Starts hidden; the watcher on the window shows it at its next Update if debug mode is on.
    column->SetActive(false);
    ui::ButtonLook look;
    look.fill = ui::Source::ErrorColor; // nothing of the game's own looks like them
    look.text = ui::Source::ErrorColorI;
    look.fontSize = BUTTON_TEXT;
    // Positions are button centres measured from the top right corner, negative downwards. With
    // fromTop 300 the first lies at -300 - 39 = -339 and the next 78 + 14 = 92 lower, at -431.
    float y = -fromTop - BUTTON_SIZE.y / 2;
    for (auto& [caption, action] : buttons) {
        engine::Button* button = ui::AddButton(*column, "DebugButton", {1, 1}, {-BUTTON_SIZE.x / 2 - 20, y},
                                               BUTTON_SIZE, *caption, look);
        button->OnClick.Add(button, std::move(action));
        y -= BUTTON_SIZE.y + BUTTON_GAP;
    }
}

} // namespace

void TableDebugGraphics::Update() {
    if (!table || !table->PipeLayer) return;
    Node& node = GetNode();
    // Copied on each update, so the marks stay on their cells when the pipe layer's scale changes.
    node.SetLocalScale(table->PipeLayer->LocalScale());
    const Vec2 cell = table->CellSize;
    // Runs once, on the first update that has a pipe layer. It also makes `marks`, which Mark and
    // the loops below use without a check. The order of the sides must match `bars` further down.
    if (outline.empty()) {
        for (const char* side : {"OutlineLeft", "OutlineRight", "OutlineBottom", "OutlineTop"}) {
            outline.emplace_back(AddQuad(node, side));
            outline.back()->SetColor(OUTLINE_COLOR);
        }
        marks = node.AddChild("Marks");
    }

    // Each pipe of a running flow carries the flow's number.
    const int width = table->Width(), height = table->Height();
    // One entry per cell, row by row: 0 for no flow, otherwise the flow's index plus 1. On a table
    // 6 wide, cell (2, 1) is entry 8. Where two flows share a cell, the later one in the list
    // wins.
    std::vector<int> flowOf(static_cast<size_t>(width * height), 0);
    const auto& flows = table->Waterflows();
    for (size_t i = 0; i < flows.size(); ++i)
        for (const engine::Ref<pieces::PipeUI>& pipe : flows[i]->Path)
            if (pipe && table->IsWithinTable(pipe->Cell()))
                flowOf[static_cast<size_t>(pipe->Cell().y * width + pipe->Cell().x)] =
                    static_cast<int>(i) + 1;
    // Counts the marks used in this pass and serves as the index of the next one, so marks belong
    // to no fixed cell.
    size_t shown = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!table->IsLocked({x, y})) continue;
            const int flow = flowOf[static_cast<size_t>(y * width + x)];
            engine::Label& number = Mark(shown++);
            // Mark returns the label; the tinted square is the label's parent node.
            Node& mark = *number.GetNode().Parent();
            mark.SetActive(true);
            mark.SetLocalPosition(table->GetLocalPositionOfCell(x, y));
            mark.SetSizeDelta(cell * MARK_CELLS);
            // The tints repeat after the fourth flow: flow 5 gets index (5 - 1) % 4 = 0, the same
            // as flow 1.
            mark.GetComponent<engine::Image>()->SetColor(
                flow > 0 ? FLOW_COLORS[(flow - 1) % FLOW_COLORS.size()] : UNEXPLAINED_LOCK);
            number.SetFontSize(cell.y * MARK_TEXT_CELLS);
            number.SetText(flow > 0 ? std::to_string(flow) : "L");
        }
    // Marks left over from an update with more locks are hidden, not destroyed, and are used again
    // when the locks increase.
    for (size_t i = shown; i < marks->ChildCount(); ++i)
        marks->Child(i)->SetActive(false);

    const auto& location = table->RevealedPictureLocation();
    for (const auto& side : outline)
        side->GetNode().SetActive(location.has_value());
    // The lock marks above are wanted with or without a picture, so only the outline's placing is
    // skipped.
    if (!location) return;
    // The cells' edges: cell (x, y) spans (x - 1/2 .. x + 1/2) cells.
    const Vec2 low = table->GetLocalPositionOfCell(location->position) - cell * 0.5f;
    const Vec2 size = location->size.Scaled(cell);
    const float line = cell.x * OUTLINE_CELLS;
    const std::array<std::pair<Vec2, Vec2>, 4> bars{
        {{low + Vec2{0, size.y / 2}, {line, size.y + line}},
         {low + Vec2{size.x, size.y / 2}, {line, size.y + line}},
         {low + Vec2{size.x / 2, 0}, {size.x + line, line}},
         {low + Vec2{size.x / 2, size.y}, {size.x + line, line}}}};
    for (size_t i = 0; i < bars.size(); ++i) {
        outline[i]->GetNode().SetLocalPosition(bars[i].first);
        outline[i]->GetNode().SetSizeDelta(bars[i].second);
    }
}

// A new index adds just one mark at the end, so indices must be asked for in sequence from 0. The
// label is found again as the first child of its square, so nothing may be added to the square
// before it.
engine::Label& TableDebugGraphics::Mark(size_t index) {
    if (index < marks->ChildCount()) return *marks->Child(index)->Child(0)->GetComponent<engine::Label>();
    engine::Image* square = AddQuad(*marks, "Lock");
    auto* number = ui::Stretched(square->GetNode(), "Flow")->AddComponent<engine::Label>();
    number->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    number->SetRaycastTarget(false);
    return *number;
}

void CompleteStation(table::TableUI& table) {
    // Gives the location a value before it is dereferenced below; a picture that is already
    // revealed keeps its place.
    if (!table.RevealedPictureLocation()) table.RevealPictureLocation(table::PictureLocationModes::Center);
    const common::CellRect location = *table.RevealedPictureLocation();
    // The far edges are exclusive: position 2 with size 3 covers rows 2, 3 and 4.
    for (int y = location.position.y; y < location.position.y + location.size.y; ++y)
        for (int x = location.position.x; x < location.position.x + location.size.x; ++x) {
            // A pipe under running water belongs to its flow, which takes it off when it ends.
            if (table.GetPipe(Cell{x, y}) && !table.IsLocked({x, y})) table.DestroyPipeOnCell({x, y});
            // Floor tiles are kicked from locked cells too; only the pipe there is spared.
            table.KickFloorFromCell({x, y}, 0.3f);
        }
    // Both calls follow the loop, so they work on the table with the picture's area already
    // cleared.
    table.RefreshStatistics();
    table.CheckIfPictureCompletedAndStartAnimationIfYes();
}

void BuildPlayScreenDebugTools(flow::GameWindow& game) {
    table::TableUI& table = *game.TableUI;
    Node* graphics = AddLayerLike(*table.TableContent, "DebugGraphics");
    graphics->AddComponent<TableDebugGraphics>(table);
    graphics->SetActive(false);
    game.GetNode().AddComponent<ShownInDebugMode>(*graphics);

    // Makes one click handler per piece type. The type is copied into the handler, while `table`
    // refers to the TableUI itself and not to a local of this function, so the handler can run
    // after it has returned.
    const auto special = [&table](pieces::PipeAssemblyTypes type) {
        return [&table, type] { table.CreatePipeAssembly(0, type); };
    };
    AddTestButtons(game.GetNode(), 300,
                   {{&texts::DEBUG_COMPLETE, [&table] { CompleteStation(table); }},
                    {&texts::DEBUG_LOSE_LIFE, [&table] { table.TimeLeftDisplay_TimeIsUp(); }},
                    {&texts::DEBUG_FILL_TIME, [&table] { table.IncreaseTimeLeftImmediatelly(true); }},
                    {&texts::DEBUG_POINTS, [&table] { table.AddScore(10000); }},
                    {&texts::DEBUG_RAZOR, special(pieces::PipeAssemblyTypes::T01_Razor)},
                    {&texts::DEBUG_RECYCLER, special(pieces::PipeAssemblyTypes::T02_Recycler)},
                    {&texts::DEBUG_BOMB, special(pieces::PipeAssemblyTypes::T39_Bomb)}});
}

void BuildMapDebugTools(flow::MapWindow& map, int stationCount) {
    const auto progress = [&map](int stationID) {
        return [&map, stationID] {
            // StationID is the last completed station, so stationCount marks all of them as done
            // and 0 makes station 1 the next. Without an application object the change is not
            // saved, but the map is still refreshed.
            persistence::Settings::The().StationID = stationID;
            if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get()) global->SaveSettings();
            map.RefreshAllStations();
        };
    };
    AddTestButtons(
        map.GetNode(), 40,
        {{&texts::DEBUG_UNLOCK_ALL, progress(stationCount)}, {&texts::DEBUG_RESET_PROGRESS, progress(0)}});
}

} // namespace content
