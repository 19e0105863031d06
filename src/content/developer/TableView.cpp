#include "content/developer/TableView.h"

#include "audio/SoundManager.h"
#include "common/CommonComponent.h"
#include "content/scenes/TableScene.h"
#include "content/sounds/SoundCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "persistence/Settings.h"
#include "pieces/PipeAssemblyUI.h"
#include "table/TableUI.h"

#include <algorithm>
#include <vector>

namespace content {

using common::Cell;
using pieces::PipeTypes;

namespace {

struct Laid {
    PipeTypes kind;
    Cell cell;
};

// The pipes round a rectangle of cells, from its lower-left corner anticlockwise.
std::vector<Laid> Ring(Cell at, Cell size) {
    std::vector<Laid> ring;
    const Cell last = at + size - Cell{1, 1};
    ring.push_back({PipeTypes::UpRight, at});
    for (int x = at.x + 1; x < last.x; ++x)
        ring.push_back({PipeTypes::Horizontal, {x, at.y}});
    ring.push_back({PipeTypes::UpLeft, {last.x, at.y}});
    for (int y = at.y + 1; y < last.y; ++y)
        ring.push_back({PipeTypes::Vertical, {last.x, y}});
    ring.push_back({PipeTypes::DownLeft, last});
    for (int x = last.x - 1; x > at.x; --x)
        ring.push_back({PipeTypes::Horizontal, {x, last.y}});
    ring.push_back({PipeTypes::DownRight, {at.x, last.y}});
    for (int y = last.y - 1; y > at.y; --y)
        ring.push_back({PipeTypes::Vertical, {at.x, y}});
    return ring;
}

class TableViewScript : public common::CommonComponent {
public:
    table::TableUI* table = nullptr;
    pieces::StationParameters station;

protected:
    void Start() override { StartRoutine(Play()); }

private:
    engine::Routine Play() {
        table::TableUI& t = *table;
        t.Init(station, {});
        t.RevealPictureLocation(table::PictureLocationModes::Center);
        const Cell p = t.RevealedPictureLocation()->position;

        // Open pipes lying about, outside and at the edge of the picture.
        Put({{PipeTypes::Horizontal, {-1, 0}},
             {PipeTypes::Horizontal, {0, 0}},
             {PipeTypes::DownLeft, {1, 0}}},
            {p.x + 5, p.y - 1});
        Put({{PipeTypes::Vertical, {0, 0}}, {PipeTypes::UpRight, {0, -1}}}, {p.x + 1, p.y + 6});
        Put({{PipeTypes::DownRight, {0, 0}}, {PipeTypes::Vertical, {0, -1}}, {PipeTypes::Vertical, {0, -2}}},
            {t.Width() - 1, t.Height() - 2});
        Put({{PipeTypes::Horizontal, {0, 0}}, {PipeTypes::UpLeft, {1, 0}}}, {0, 1});

        // A ring of 8 over the picture's lower-left corner, closed at once: the sixth put, which
        // brings the station's first bonus, a ×5 mark.
        PutRing(Ring(p, {3, 3}));
        co_await engine::Wait{1.2};
        // A ring of 12 through the bonus mark (or over the picture's right part): still filling,
        // the mark shimmering under it, at the screenshot.
        PutRing(Ring(RingCornerThroughBonus(p + Cell{3, 1}, {4, 4}), {4, 4}));
        co_await engine::Wait{0.6};
        HoldPieces();
    }

    // The lower-left corner of a ring of `size` through the bonus mark that fits on free cells;
    // `otherwise` when no bonus lies on the table or no such ring fits.
    Cell RingCornerThroughBonus(Cell otherwise, Cell size) const {
        const table::CellBonus* bonus = table->Model().CurrentCellBonus();
        if (!bonus) return otherwise;
        const Cell m = bonus->Cells.front(), far = size - Cell{1, 1};
        for (const Cell corner : {m - Cell{1, 0}, m - Cell{1, far.y}, m - Cell{0, 1}, m - Cell{far.x, 1}}) {
            bool free = true;
            for (const Laid& laid : Ring(corner, size))
                free = free && table->IsWithinTable(laid.cell) && !table->GetPipe(laid.cell);
            if (free) return corner;
        }
        return otherwise;
    }
    // A custom piece for player 0 with the cells (relative to `anchor`), put at `anchor`.
    void Put(const std::vector<Laid>& cells, Cell anchor) {
        pieces::PipeAssembly data;
        for (const Laid& laid : cells)
            data.Cells.push_back({laid.kind, laid.cell, false});
        pieces::PipeAssemblyUI* piece = table->CreatePipeAssembly(data);
        piece->GetNode().SetLocalPosition(table->GetLocalPositionOfCell(anchor));
        table->PutPipeAssembly(*piece);
    }
    // All of the ring but its last pipe, then the last pipe: its put closes the loop.
    void PutRing(const std::vector<Laid>& ring) {
        const Cell anchor = ring.front().cell;
        std::vector<Laid> open;
        for (size_t i = 0; i + 1 < ring.size(); ++i)
            open.push_back({ring[i].kind, ring[i].cell - anchor});
        Put(open, anchor);
        Put({{ring.back().kind, {0, 0}}}, ring.back().cell);
    }
    // Each player's piece held where the floor shows, so its shadows are seen; the second player
    // holds the razor, the special piece whose look has to stand out from the floor most.
    void HoldPieces() {
        if (table::TableUI::PlayerCount() == 2)
            table->CreatePipeAssembly(1, pieces::PipeAssemblyTypes::T01_Razor);
        const bool portrait = table->IsPortrait();
        const Cell spots[] = {portrait ? Cell{2, table->Height() - 3} : Cell{2, table->Height() / 2},
                              portrait ? Cell{table->Width() - 3, 2}
                                       : Cell{table->Width() - 3, table->Height() / 2}};
        for (int player = 0; player < table::TableUI::PlayerCount(); ++player) {
            pieces::PipeAssemblyUI* piece = table->GetPlayerPipeAssembly(player);
            if (!piece) piece = table->CreateRandomPipeAssembly(player);
            // Between cells, as while a finger drags it: the shadows show the cells it would take.
            const engine::Vec2 dragged = engine::Vec2{0.35f, -0.3f}.Scaled(table->CellSize);
            piece->GetNode().SetLocalPosition(table->GetLocalPositionOfCell(spots[player]) + dragged);
        }
    }
};

// The play screen's part: the table's step once a frame.
class TableViewDriver : public engine::Component {
public:
    table::TableUI* table = nullptr;

protected:
    void Update() override {
        if (table && table->Width() > 0) table->Refresh();
    }
};

} // namespace

void BuildTableView(engine::Node& canvas, engine::device::Services& services, int players) {
    static const SoundCatalogue sounds; // clips outlive every source that plays them
    persistence::Settings::The().PlayerCount = players;
    // A landscape screen lays out in landscape units, as the play screen will.
    const engine::Vec2 screen = canvas.GetScene().ScreenSize();
    if (screen.x > screen.y)
        if (auto* scaler = canvas.GetComponent<engine::CanvasScaler>()) scaler->Configure({1920, 1080}, 0.5f);

    engine::Node* soundNode = canvas.AddChild("SoundManager");
    soundNode->AddComponent<audio::SoundManager>(
        soundNode->AddChild("AudioSource")->AddComponent<engine::AudioSource>(services.audio), 8);
    auto* driver = canvas.AddChild("GameWindow")->AddComponent<TableViewDriver>();
    table::TableUI* table = BuildTableScene(canvas, &sounds);
    driver->table = table;

    auto* script = canvas.AddChild("TableViewScript")->AddComponent<TableViewScript>();
    script->table = table;
    pieces::StationParameters& station = script->station;
    station.ID = 5;
    station.PipeAssemblyPool = pieces::PipeAssemblyPools::Novice2;
    station.PictureSize = {7, 5};
    station.Picture = "pictures/05-Sailboat.svg";
    station.CoinCount = 0;
    station.BrickCount = 3;
    station.CellBonusQueue = pieces::CellBonusQueues::Level1;
    station.IsMiniShopOpen = true;
    station.MaxTimeLeftSec = 60;
    station.RailColor = {0.2f, 0.55f, 0.9f, 1};
    station.FloorColor = {0.75f, 0.85f, 1, 1};
}

} // namespace content
