#pragma once
// A TextureSource for benchmarks that does what a backend does on the hot path (one cache look-up
// per art request) and nothing else: no pixels are kept.

#include "engine/ui/TextureSource.h"

#include <map>
#include <string>
#include <tuple>

namespace bench_support {

class CachedTextures : public engine::TextureSource {
public:
    engine::TextureId ArtTexture(const std::string& asset, engine::PixelSize size, bool grayscale) override {
        const auto [it, added] = cache.try_emplace({asset, size.width, size.height, grayscale}, nextId);
        if (added) ++nextId;
        return it->second;
    }
    engine::TextureId CreateTexture(engine::PixelSize) override { return nextId++; }
    void UpdateTexture(engine::TextureId, int, int, engine::PixelSize, std::span<const uint32_t>) override {}
    void DestroyTexture(engine::TextureId) override {}
    engine::PixelSize TextureSize(engine::TextureId) const override { return {}; }
    uint64_t TextureVersion(engine::TextureId) const override { return 0; }

private:
    std::map<std::tuple<std::string, int, int, bool>, engine::TextureId> cache;
    engine::TextureId nextId = 1;
};

} // namespace bench_support
