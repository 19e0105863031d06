/*
 * Divides the alpha back out of premultiplied colours.
 */
#include "engine/sdl/Premultiply.h"

namespace engine::sdl {

void UnpremultiplyArgb(std::span<uint32_t> pixels) {
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        // Without this skip, clear pixels would turn to transparent white.
        if (a == 0 || a == 255) continue;
        // Rounds to nearest: alpha 128 and colour 64 give (16320 + 64) / 128 = 128.
        const auto channel = [a](uint32_t c) { return c >= a ? 255u : (c * 255 + a / 2) / a; };
        const uint32_t r = channel((p >> 16) & 0xFF), g = channel((p >> 8) & 0xFF), b = channel(p & 0xFF);
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

} // namespace engine::sdl
