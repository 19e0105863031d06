/*
 * Stands in for a texture backend by keeping just sizes and update counts, keyed by id. A texture
 * exists as long as its id has an entry in sizes, which is what the size and version lookups go
 * by. Ids go up and are not reused, so one kept after DestroyTexture can't come to mean a later
 * texture.
 */
#pragma once
// A TextureSource without a backend: hands out ids in order and remembers what was asked for.

#include "engine/ui/TextureSource.h"

#include <map>
#include <string>
#include <vector>

namespace testing_support {

class RecordingTextureSource : public engine::TextureSource {
public:
    struct ArtRequest {
        std::string asset;
        engine::PixelSize size;
        bool grayscale;
    };

    engine::TextureId ArtTexture(const std::string& asset, engine::PixelSize size, bool grayscale) override {
        // Recorded before the check, so requests for missing assets count too. Nothing is cached:
        // asking twice for one asset makes two textures.
        artRequests.push_back({asset, size, grayscale});
        if (asset.empty() || missing.count(asset)) return engine::NO_TEXTURE;
        return CreateTexture(size);
    }
    engine::PixelSize ArtSize(const std::string& asset) override {
        const auto it = artSizes.find(asset);
        return it == artSizes.end() ? engine::PixelSize{} : it->second;
    }
    // A grey picture of the size asked for, unless the asset is missing.
    engine::device::PixelImage ArtPixels(const std::string& asset, engine::PixelSize size) override {
        if (asset.empty() || missing.count(asset)) return {};
        return {size.width, size.height,
                std::vector<uint32_t>(static_cast<size_t>(size.width) * static_cast<size_t>(size.height),
                                      0x80808080u)};
    }
    engine::TextureId CreateTexture(engine::PixelSize size) override {
        sizes[nextId] = size;
        return nextId++;
    }
    void UpdateTexture(engine::TextureId texture, int, int, engine::PixelSize,
                       std::span<const uint32_t>) override {
        ++versions[texture];
    }
    void DestroyTexture(engine::TextureId texture) override { sizes.erase(texture); }
    engine::PixelSize TextureSize(engine::TextureId texture) const override {
        const auto it = sizes.find(texture);
        return it == sizes.end() ? engine::PixelSize{} : it->second;
    }
    // A texture not yet updated is at version 0 and its first update makes it 1. An unknown or
    // destroyed id gives the largest 64-bit value, even though the old count stays in versions.
    uint64_t TextureVersion(engine::TextureId texture) const override {
        if (!sizes.count(texture)) return ~uint64_t{0};
        const auto it = versions.find(texture);
        return it == versions.end() ? 0 : it->second;
    }

    std::vector<ArtRequest> artRequests;
    // Being a key is what counts; the bool is not read.
    std::map<std::string, bool> missing;
    std::map<std::string, engine::PixelSize> artSizes; // what ArtSize reports; unknown otherwise

private:
    engine::TextureId nextId = 1;
    std::map<engine::TextureId, engine::PixelSize> sizes;
    std::map<engine::TextureId, uint64_t> versions;
};

} // namespace testing_support
