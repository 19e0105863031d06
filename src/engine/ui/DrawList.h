#pragma once
// DrawList: what one frame puts on the screen, as triangles. Vertices carry a screen position
// (pixels, y up), a texture coordinate and a colour; commands say which texture and which clip
// rectangle a run of indices uses. A backend replays it with one geometry call per command; tests
// read it directly.

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// 0 draws untextured (plain colour); other ids come from a TextureSource.
using TextureId = uint32_t;
constexpr TextureId NO_TEXTURE = 0;

struct Vertex {
    Vec2 position; // screen pixels
    Vec2 uv;       // 0..1 over the texture, v = 0 at the top row
    Color color;   // straight (not premultiplied) alpha
};

struct DrawCommand {
    TextureId texture = NO_TEXTURE;
    std::optional<Rect> clip; // screen pixels; none = the whole screen
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // The stretch of the list's vertices the command's indices use: its own, added with it.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

class DrawList {
public:
    void Clear();
    // Sets the clip rectangle for the triangles added after it.
    void SetClip(std::optional<Rect> clip) { currentClip = clip; }
    // Adds triangles; `indices` count from the first of `vertices`. Runs with the same texture and
    // clip merge into one command.
    void AddTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    // Two triangles over the corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(TextureId texture, const std::array<Vertex, 4>& corners);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<DrawCommand>& Commands() const { return commands; }

private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::optional<Rect> currentClip;
};

} // namespace engine
