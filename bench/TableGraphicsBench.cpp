#include "CachedTextures.h"
#include "effects/GridUI.h"
#include "effects/TableRail.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

// The grid and the rail are built afresh every frame, as every graphic is: what one build costs.

namespace {

// A 1920 x 1080 play screen: the table's 17 x 9 cells of 111.1 units, the grid's rectangle reaching
// half a cell beyond the cell centres, so one cell beyond the table on each side in all.
struct TableGraphicsScene {
    engine::Scene scene{{1920, 1080}};
    bench_support::CachedTextures textures;
    engine::Mesh mesh;

    engine::Node* Place(const char* name, engine::Vec2 size) {
        engine::Node* node = scene.Root().AddChild(name);
        node->SetSizeDelta(size);
        node->SetPosition({1000, 540});
        return node;
    }
    void Build(engine::Graphic& graphic) {
        mesh.Clear();
        graphic.PopulateMesh(mesh, engine::MeshContext{textures, {1, 1}});
    }
};

// range(0): 0 plain lines, 1 with a screen-mapped texture repeating every 300 pixels.
void GridBench(benchmark::State& state, common::Cell cells) {
    TableGraphicsScene s;
    auto* grid = s.Place("GridUI", {1888.9f, 1000})->AddComponent<effects::GridUI>();
    grid->Size = cells;
    if (state.range(0) == 1) {
        grid->SetTexture(1);
        grid->SetUVRect({0, 0, 300, 300});
    }
    for (auto _ : state) {
        s.Build(*grid);
        benchmark::DoNotOptimize(s.mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(s.mesh.vertices.size());
    state.SetItemsProcessed(state.iterations() * (cells.x + cells.y + 2)); // lines
}

} // namespace

static void BM_GridUI_BuildMesh_17x9(benchmark::State& state) {
    GridBench(state, {17, 9});
}
BENCHMARK(BM_GridUI_BuildMesh_17x9)->Arg(0)->Arg(1);

// The largest grid the clamp allows: 668 lines.
static void BM_GridUI_BuildMesh_333x333(benchmark::State& state) {
    GridBench(state, {333, 333});
}
BENCHMARK(BM_GridUI_BuildMesh_333x333)->Arg(0)->Arg(1);

// The rail around the same table, 80 units thick; range(0) as for the grid.
static void BM_TableRail_BuildMesh(benchmark::State& state) {
    TableGraphicsScene s;
    auto* rail = s.Place("TableRail", {1840, 1080})->AddComponent<effects::TableRail>();
    rail->offsetMin = rail->offsetMax = {80, 40};
    if (state.range(0) == 1) rail->SetTexture(1);
    for (auto _ : state) {
        s.Build(*rail);
        benchmark::DoNotOptimize(s.mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(s.mesh.vertices.size());
}
BENCHMARK(BM_TableRail_BuildMesh)->Arg(0)->Arg(1);
