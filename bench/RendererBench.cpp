#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>

namespace {

using namespace engine;

// What a backend does on the hot path: one cache look-up per art request.
class CachedTextures : public TextureSource {
public:
    TextureId ArtTexture(const std::string& asset, PixelSize size, bool grayscale) override {
        const auto [it, added] = cache.try_emplace({asset, size.width, size.height, grayscale}, nextId);
        if (added) ++nextId;
        return it->second;
    }
    TextureId CreateTexture(PixelSize) override { return nextId++; }
    void UpdateTexture(TextureId, int, int, PixelSize, std::span<const uint32_t>) override {}
    void DestroyTexture(TextureId) override {}
    PixelSize TextureSize(TextureId) const override { return {}; }
    uint64_t ContentVersion() const override { return 0; }

private:
    std::map<std::tuple<std::string, int, int, bool>, TextureId> cache;
    TextureId nextId = 1;
};

} // namespace

// A table's worth of cells and more: 1,000 textured quads in a 40 x 25 grid, four kinds of art.
static void BM_Renderer_Build_1000_Images(benchmark::State& state) {
    Scene scene{{1080, 1920}};
    CachedTextures textures;
    for (int i = 0; i < 1000; ++i) {
        Node* cell = scene.Root().AddChild("Cell");
        cell->SetAnchors({0, 0}, {0, 0});
        cell->SetAnchoredPosition({static_cast<float>(i % 40) * 27, static_cast<float>(i / 40) * 27});
        cell->SetSizeDelta({25, 25});
        auto* image = cell->AddComponent<Image>();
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
