#pragma once
// A picture in memory: what a screen capture gives and what gets written to a file. Each uint32_t
// is one pixel as the bytes R, G, B, A in memory order, straight alpha, rows from the top: the same
// layout TextureSource::UpdateTexture takes.

#include <cstdint>
#include <vector>

namespace engine::device {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
};

} // namespace engine::device
