#include "common/CommonMath.h"
#include "content/scenes/PieceArt.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeAssemblyUI.h"
#include "table/model/TableModel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A play screen's worth of scene: canvas, pipe settings with the art, a table to put pieces on.
struct PieceBenchScene {
    engine::Scene scene{{1080, 1920}};
    engine::Node* table = nullptr;

    PieceBenchScene() {
        engine::Node* canvas = scene.Root().AddChild("Canvas");
        canvas->Stretch();
        canvas->AddComponent<engine::CanvasScaler>();
        content::CreatePipeSettings(*canvas);
        table = canvas->AddChild("Table");
        common::CommonMath::Seed(1);
    }
};

} // namespace

// A new player piece drawn from the richest station pool, then thrown away: what the table does
// after every put. One frame runs per piece, so the destroyed piece is really freed.
static void BM_CreateRandomAndDestroy_Master5(benchmark::State& state) {
    PieceBenchScene s;
    table::TableModel model;
    model.Reset(10, 16, true);
    model.SetStationPool(pieces::PipeAssemblyPools::Master5);
    model.SeedRandom(1);
    model.CountPut(); // 0: the game's first count deals the introducing piece
    model.CountPut();
    for (auto _ : state) {
        pieces::PipeAssemblyUI* piece =
            pieces::PipeAssemblyGenerator::Create(model.DealPiece(0), *s.table, {}, {100, 100});
        benchmark::DoNotOptimize(piece);
        piece->GetNode().Destroy();
        s.scene.Step(1.0f / 60);
    }
}
BENCHMARK(BM_CreateRandomAndDestroy_Master5);

// The covered cells of a six-cell piece turned a quarter: the table asks for them every frame,
// for each player's shadow, into a list it keeps.
static void BM_GetShadowCells_SixCells(benchmark::State& state) {
    PieceBenchScene s;
    pieces::PipeAssemblyUI* piece = pieces::PipeAssemblyGenerator::Create(pieces::PipeAssemblyTypes::T25_S6A,
                                                                          *s.table, 0, {}, {100, 100});
    piece->SetAngle(90);
    std::vector<common::Cell> cells;
    for (auto _ : state) {
        piece->GetShadowCells(cells);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_GetShadowCells_SixCells);
