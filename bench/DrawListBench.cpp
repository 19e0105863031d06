// One frame of 1,000 textured quads: building the draw list from the tree, finding the regions it
// changed (every frame, to skip what looks the same), and submitting it whole to SDL's software
// renderer on a headless window.

#include "content/developer/BenchScene.h"
#include "engine/core/Scene.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/Video.h"
#include "engine/ui/DrawDamage.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/TextureSource.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

// 1,000 turned, translucent 24 px quads over a 540 x 960 screen, on four textures.
struct Frame {
    std::unique_ptr<sdl::Video> video;
    Scene scene{{540, 960}};
    std::unique_ptr<Renderer> renderer;
    DrawList list;

    Frame() {
        std::string error;
        video = sdl::Video::Open({"bench", 540, 960, false, true, {}, {}}, error);
        if (!video) return;
        TextureSource& textures = video->Textures();
        std::vector<TextureId> ids;
        for (int i = 0; i < 4; ++i) {
            ids.push_back(textures.CreateTexture({32, 32}));
            textures.UpdateTexture(ids.back(), 0, 0, {32, 32}, std::vector<uint32_t>(32 * 32, 0xC0FFFFFFu));
        }
        for (int i = 0; i < 1000; ++i) {
            Node* node = scene.Root().AddChild("Quad");
            node->SetAnchors({0, 0}, {0, 0});
            node->SetAnchoredPosition(
                {static_cast<float>(i % 25 * 21 + 12), static_cast<float>(i / 25 * 23 + 12)});
            node->SetSizeDelta({24, 24});
            node->SetLocalRotationZ(static_cast<float>(i * 7 % 90));
            // Runs of 10 on one texture, as a layer of the same sprites would be.
            node->AddComponent<content::BenchTile>(ids[static_cast<size_t>(i / 10 % 4)])
                ->SetColor({1, 0.5f, 0.25f, 0.8f});
        }
        renderer = std::make_unique<Renderer>(textures);
        renderer->Build(scene.Root(), list);
    }
};

void BM_BuildDrawList_1000Quads(benchmark::State& state) {
    Frame frame;
    if (!frame.video) return state.SkipWithError("no headless video");
    for (auto _ : state) {
        frame.renderer->Build(frame.scene.Root(), frame.list);
        benchmark::DoNotOptimize(frame.list.Vertices().data());
    }
}
BENCHMARK(BM_BuildDrawList_1000Quads);

void BM_DiffDrawList_1000Quads(benchmark::State& state) {
    Frame frame;
    if (!frame.video) return state.SkipWithError("no headless video");
    DrawDamage damage;
    for (auto _ : state)
        benchmark::DoNotOptimize(damage.Update(frame.list, {540, 960}, frame.video->Textures()).data());
}
BENCHMARK(BM_DiffDrawList_1000Quads)->Unit(benchmark::kMicrosecond);

void BM_SubmitDrawList_1000Quads_Software(benchmark::State& state) {
    Frame frame;
    if (!frame.video) return state.SkipWithError("no headless video");
    for (auto _ : state) {
        frame.video->Invalidate();
        frame.video->Draw(frame.list);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SubmitDrawList_1000Quads_Software)->Unit(benchmark::kMillisecond);

} // namespace
