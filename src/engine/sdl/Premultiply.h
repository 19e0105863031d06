#pragma once
// Cairo renders premultiplied ARGB; SDL textures want straight alpha. Converting on the CPU works
// on every renderer (the software one refuses premultiplied blend modes) and avoids dark halos
// around soft edges.

#include <cstdint>
#include <span>

namespace engine::sdl {

// In place, 0xAARRGGBB pixels.
void UnpremultiplyArgb(std::span<uint32_t> pixels);

} // namespace engine::sdl
