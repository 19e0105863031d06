/*
 * Adds a pixel buffer per texture to the sizes and versions kept by the base class. Buffers start
 * as zeros, hold their rows one after another without padding, and go when the texture is
 * destroyed. Textures made for art get one too, since the base class makes them through the
 * virtual CreateTexture.
 */
#pragma once
// A RecordingTextureSource that keeps the pixels written into its textures, so tests can read
// what a texture holds. Writing outside a texture, or into one that is gone, throws.

#include "support/RecordingTextureSource.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace testing_support {

class PixelTextureSource : public RecordingTextureSource {
public:
    engine::TextureId CreateTexture(engine::PixelSize size) override {
        const engine::TextureId id = RecordingTextureSource::CreateTexture(size);
        pixels[id].assign(static_cast<size_t>(size.width * size.height), 0);
        return id;
    }
    void UpdateTexture(engine::TextureId texture, int x, int y, engine::PixelSize size,
                       std::span<const uint32_t> rgba) override {
        const engine::PixelSize whole = TextureSize(texture);
        // Checked before anything changes, so a refused update leaves both the pixels and the
        // version as they were.
        if (!pixels.count(texture) || x < 0 || y < 0 || x + size.width > whole.width ||
            y + size.height > whole.height || rgba.size() != static_cast<size_t>(size.width * size.height))
            throw std::out_of_range("UpdateTexture outside the texture");
        RecordingTextureSource::UpdateTexture(texture, x, y, size, rgba);
        // With x 1 and y 2 in a texture 4 wide, rgba[0] lands at 2 * 4 + 1 = 9.
        for (int row = 0; row < size.height; ++row)
            for (int col = 0; col < size.width; ++col)
                pixels[texture][static_cast<size_t>((y + row) * whole.width + x + col)] =
                    rgba[static_cast<size_t>(row * size.width + col)];
    }
    void DestroyTexture(engine::TextureId texture) override {
        RecordingTextureSource::DestroyTexture(texture);
        pixels.erase(texture);
    }

    // 0xRRGGBBAA.
    uint32_t Pixel(engine::TextureId texture, int x, int y) const {
        return pixels.at(texture).at(static_cast<size_t>(y * TextureSize(texture).width + x));
    }
    size_t LiveTextures() const { return pixels.size(); }

    std::map<engine::TextureId, std::vector<uint32_t>> pixels;
};

} // namespace testing_support
