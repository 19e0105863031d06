#pragma once
// What SDL 2.26's software renderer draws, worked out here: the same pixels, bit for bit, at a
// fraction of the cost. Two triangles over the corners of an axis-aligned rectangle are drawn as
// that rectangle, and a textured triangle is blended as SDL blends it, without its two 64-bit
// divisions a pixel.
//
// SDL fills a triangle at its corners truncated to whole pixels (toward zero), over the pixels
// whose centres lie inside, with a top-left rule for centres on an edge. Two triangles over the
// four truncated corners of a rectangle, sharing a diagonal, therefore cover exactly the pixels
// of the rectangle, each once. SDL draws each of them on its own: a plain one that blends through
// a temporary surface of its bounding box, a textured one with two 64-bit divisions a pixel for
// its texel. It takes a pair for one rectangle itself only when they share the top-left to
// bottom-right diagonal (and then rounds the edges another way and samples the texture another
// way): such pairs stay SDL's. Every quad of the game's meshes shares the other one.

#include "engine/ui/TextureSource.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::sdl {

struct SoftwareRectangle {
    SDL_Rect target; // pixels, y down
    SDL_Color color; // of every corner
    // Textured: the texel columns at the left and right corners and the rows at the top and
    // bottom ones, between which each pixel centre's texel is interpolated (for SDL's triangles,
    // those it gives the corners, the last column and row moved in by one; for a copy a texel a
    // pixel, the texels' edges).
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Whether SDL's copies and triangles in this colour modulate the texels (and so blend them with
// its generic blit rather than its quicker ones).
inline bool Tinted(SDL_Color color) {
    return (color.r & color.g & color.b & color.a) != 255;
}

// Two triangles (six indices into `vertices`) as such a rectangle; none when they are not one or
// when SDL takes them for one itself. Textured pairs need their texture's size in texels, and
// each of their texel columns and rows the same along the rectangle's edges.
std::optional<SoftwareRectangle> AsSoftwareRectangle(const std::vector<SDL_Vertex>& vertices,
                                                     const uint32_t* six, PixelSize texture = {});

// SDL's blended (SDL_BLENDMODE_BLEND) textured triangles of `rectangle`, or its tinted copy of
// it, onto `target`, within `clip`: each texel tinted by the rectangle's colour and blended as
// SDL's triangle blit and its generic blit do it.
// False, with nothing drawn, for pixel formats other than 32-bit ones of 8-bit channels.
bool BlendTexturedRectangle(const SoftwareRectangle& rectangle, const void* texels, int pitch,
                            Uint32 texelFormat, SDL_Surface* target, const SDL_Rect& clip);

// SDL's blended (SDL_BLENDMODE_BLEND) textured triangle onto `target`, within `clip`, of one
// colour. False, with nothing drawn, for one of several colours (SDL interpolates them), pixel
// formats other than 32-bit ones of 8-bit channels, and triangles too large for SDL's own
// arithmetic (it tears them; they are drawn split).
bool BlendTexturedTriangle(const std::array<const SDL_Vertex*, 3>& corners, PixelSize texture,
                           const void* texels, int pitch, Uint32 texelFormat, SDL_Surface* target,
                           const SDL_Rect& clip);

// Whether SDL takes the triangle `current` after `previous` (three indices each) of one
// geometry call for one rectangle, copied or filled, rather than drawing the two: as it decides.
bool SdlTakesForARectangle(const std::vector<SDL_Vertex>& vertices, const uint32_t* previous,
                           const uint32_t* current);

// Such a pair (`current` its second triangle) as the rectangle SDL copies it as, where it copies
// a texel a pixel onto whole pixels, mirrored as the texels of the top-left and the bottom-right
// corner say (a quad turned a quarter is one): none where it scales, or reaches beyond the
// texture. SDL copies the whole texture into a mirrored one of its own first, for each region;
// blended from the texture itself, only the region's pixels are read.
std::optional<SoftwareRectangle> AsSdlRectangleCopy(const std::vector<SDL_Vertex>& vertices,
                                                    const uint32_t* current, PixelSize texture);

} // namespace engine::sdl
