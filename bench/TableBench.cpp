// The table's hot paths: a put with its bookkeeping, one frame's refresh while water runs, and the
// table's draw list.

#include "AllocationCounter.h"
#include "CachedTextures.h"

#include "audio/SoundManager.h"
#include "common/CommonMath.h"
#include "content/scenes/TableScene.h"
#include "content/sounds/SoundCatalogue.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Renderer.h"
#include "persistence/Settings.h"
#include "pieces/PipeAssemblyUI.h"
#include "table/TableUI.h"

#include <benchmark/benchmark.h>

namespace {

using common::Cell;
using pieces::PipeTypes;

// A 17 x 9 table (1920 x 1420 pixels at one pixel a unit) with its sounds on a silent device.
struct TableBenchScene {
    static const content::SoundCatalogue& Sounds() {
        static const content::SoundCatalogue catalogue;
        return catalogue;
    }

    engine::NullAudioDevice device;
    engine::Scene scene{{1920, 1420}};
    table::TableUI* table = nullptr;

    explicit TableBenchScene(int players) {
        common::CommonMath::Seed(5);
        persistence::Settings::The().PlayerCount = players;
        engine::Node* canvas = scene.Root().AddChild("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->Configure({1920, 1420}, 0);
        engine::Node* sounds = canvas->AddChild("Sounds");
        sounds->AddComponent<audio::SoundManager>(
            sounds->AddChild("Source")->AddComponent<engine::AudioSource>(device), 8);
        table = content::BuildTableScene(*canvas, &Sounds());
        pieces::StationParameters station;
        station.ID = 3;
        station.CoinCount = 0;
        station.PictureSize = {6, 4};
        station.Picture = "pictures/03-Lighthouse.svg";
        station.MaxTimeLeftSec = 60;
        table->Init(station, {});
        scene.Step(1.0f / 60);
    }
    ~TableBenchScene() { persistence::Settings::The().PlayerCount = 1; }

    pieces::PipeUI* Lay(PipeTypes kind, Cell cell) {
        pieces::PipeUI* pipe = pieces::PipeUI::Create(*table->PipeLayer, table->Station().Colors(), kind,
                                                      false, cell.x, cell.y, table->CellSize);
        table->PutPipe(*pipe);
        return pipe;
    }
    // Open chains of straight pipes on every other row: about half the cells, and no loop.
    void FillHalf() {
        for (int y = 0; y < table->Height(); y += 2)
            for (int x = 0; x < table->Width(); ++x)
                if (x % 6 != 5) Lay(PipeTypes::Horizontal, {x, y});
        for (int y = 1; y < table->Height(); y += 4)
            Lay(PipeTypes::Vertical, {2, y});
    }
    // The pipes round a rectangle of cells, but the one at its lower-left corner.
    void LayOpenRing(Cell at, Cell size) {
        const Cell last = at + size - Cell{1, 1};
        for (int x = at.x + 1; x < last.x; ++x) {
            Lay(PipeTypes::Horizontal, {x, at.y});
            Lay(PipeTypes::Horizontal, {x, last.y});
        }
        for (int y = at.y + 1; y < last.y; ++y) {
            Lay(PipeTypes::Vertical, {at.x, y});
            Lay(PipeTypes::Vertical, {last.x, y});
        }
        Lay(PipeTypes::UpLeft, {last.x, at.y});
        Lay(PipeTypes::DownLeft, last);
        Lay(PipeTypes::DownRight, {at.x, last.y});
    }
    void CloseRing(Cell at, int player) {
        pieces::PipeAssemblyUI* piece = table->CreatePipeAssembly(
            {.Cells = {{PipeTypes::UpRight, {0, 0}, false}}, .PlayerIndex = player});
        piece->GetNode().SetLocalPosition(table->GetLocalPositionOfCell(at));
        table->PutPipeAssembly(*piece);
    }
};

} // namespace

// One put of a one-cell piece on a half-full 17 x 9 table, with all its bookkeeping and the next
// piece for the player; the pipe is taken off again between the measured puts.
static void BM_Table_PutPipeAssembly_HalfFull(benchmark::State& state) {
    TableBenchScene s(1);
    s.FillHalf();
    table::TableUI& t = *s.table;
    const Cell free{5, 1};
    for (auto _ : state) {
        state.PauseTiming();
        pieces::PipeAssemblyUI* piece = t.CreatePipeAssembly(0, pieces::PipeAssemblyTypes::T03_Straigth1);
        piece->GetNode().SetLocalPosition(t.GetLocalPositionOfCell(free));
        state.ResumeTiming();
        benchmark::DoNotOptimize(t.PutPipeAssembly(*piece));
        state.PauseTiming();
        t.DestroyPipeOnCell(free);
        s.scene.Step(1.0f / 60); // frees what the put destroyed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Table_PutPipeAssembly_HalfFull);

// One frame of the table while two loops fill and two players hold six-cell pieces over the
// table: both flows pour from both ends, the shadows follow the pieces.
static void BM_Table_Refresh_TwoFlowsTwoShadows(benchmark::State& state) {
    TableBenchScene s(2);
    table::TableUI& t = *s.table;
    const auto start = [&] {
        t.Clear(false);
        s.LayOpenRing({0, 0}, {7, 4});
        s.LayOpenRing({9, 4}, {7, 5});
        s.CloseRing({0, 0}, 0);
        s.CloseRing({9, 4}, 1);
        t.CreatePipeAssembly(0, pieces::PipeAssemblyTypes::T25_S6A)
            ->GetNode()
            .SetLocalPosition(t.GetLocalPositionOfCell(4, 6));
        t.CreatePipeAssembly(1, pieces::PipeAssemblyTypes::T29_J6)
            ->GetNode()
            .SetLocalPosition(t.GetLocalPositionOfCell(12, 1));
        s.scene.Step(1.0f / 60);
    };
    start();
    for (auto _ : state) {
        t.Refresh();
        if (t.Waterflows().size() < 2) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Table_Refresh_TwoFlowsTwoShadows);

// The draw list of a table in play: floor tiles, a few dozen pipes, water running, the grid,
// the rail, the title and a player's piece with its shadows.
static void BM_Table_DrawList(benchmark::State& state) {
    TableBenchScene s(1);
    s.FillHalf();
    s.LayOpenRing({9, 1}, {6, 4});
    s.CloseRing({9, 1}, 0);
    for (int i = 0; i < 30; ++i)
        s.scene.Step(1.0f / 60);
    bench_support::CachedTextures textures;
    engine::Renderer renderer{textures};
    engine::DrawList list;
    for (auto _ : state) {
        list.Clear();
        renderer.Build(s.scene.Root(), list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
BENCHMARK(BM_Table_DrawList);

// The statistics after a put on a 17 x 9 table holding 60 pipes in 15 open chains of four, three
// on every other row: the ocean map, one path search per chain and the pairing of open ends.
// Warmed up once, it allocates nothing (allocs/iter).
static void BM_Table_RefreshStatistics_FifteenOpenPaths(benchmark::State& state) {
    TableBenchScene s(1);
    table::TableUI& t = *s.table;
    t.Clear(false);
    for (int y = 0; y < t.Height(); y += 2)
        for (int x = 0; x < 15; ++x)
            if (x % 5 != 0) s.Lay(PipeTypes::Horizontal, {x, y});
    t.RefreshStatistics();
    const size_t allocationsBefore = bench_support::AllocationCount();
    for (auto _ : state) {
        t.RefreshStatistics();
        benchmark::DoNotOptimize(t.GetBadCellsPercentage());
    }
    state.counters["allocs/iter"] =
        static_cast<double>(bench_support::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.counters["fill%"] = t.GetTableFillAmount();
    state.counters["bad%"] = t.GetBadCellsPercentage();
}
BENCHMARK(BM_Table_RefreshStatistics_FifteenOpenPaths);
