/*
 * Times rebuilding the draw list of an unchanging tree: the scene is made once before the loop,
 * and each pass builds into the same list.
 */
#include "CachedTextures.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

// A table's worth of cells and more: 1,000 textured quads in a 40 x 25 grid, four kinds of art.
static void BM_Renderer_Build_1000_Images(benchmark::State& state) {
    Scene scene{{1080, 1920}};
    bench_support::CachedTextures textures;
    for (int i = 0; i < 1000; ++i) {
        Node* cell = scene.Root().AddChild("Cell");
        cell->SetAnchors({0, 0}, {0, 0});
        // The integer division gives the row: cell 999 lands at column 39, row 24, so at 1053,
        // 648.
        cell->SetAnchoredPosition({static_cast<float>(i % 40) * 27, static_cast<float>(i / 40) * 27});
        cell->SetSizeDelta({25, 25});
        auto* image = cell->AddComponent<Image>();
        // Consecutive cells never share art, so the texture changes at every quad.
        image->SetSprite("art/Cell" + std::to_string(i % 4) + ".svg");
    }
    Renderer renderer{textures};
    DrawList list;
    for (auto _ : state) {
        renderer.Build(scene.Root(), list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Renderer_Build_1000_Images);
