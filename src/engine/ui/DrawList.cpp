#include "engine/ui/DrawList.h"

#include <cstring>

namespace engine {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    currentClip.reset();
}

void DrawList::AddTriangles(TextureId texture, std::span<const Vertex> newVertices,
                            std::span<const uint32_t> newIndices) {
    if (newIndices.empty()) return;
    if (commands.empty() || commands.back().texture != texture || commands.back().clip != currentClip)
        commands.push_back({texture, currentClip, static_cast<uint32_t>(indices.size()), 0});
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
    for (const uint32_t index : newIndices)
        indices.push_back(base + index);
    commands.back().indexCount += static_cast<uint32_t>(newIndices.size());
}

void DrawList::AddQuad(TextureId texture, const std::array<Vertex, 4>& corners) {
    static constexpr uint32_t QUAD[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, corners, QUAD);
}

namespace {
// FNV-1a, 64 bit.
void Mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
}
} // namespace

uint64_t DrawList::Hash() const {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const Vertex& v : vertices) {
        const float fields[] = {v.position.x, v.position.y, v.uv.x,    v.uv.y,
                                v.color.r,    v.color.g,    v.color.b, v.color.a};
        Mix(hash, fields, sizeof fields);
    }
    Mix(hash, indices.data(), indices.size() * sizeof(uint32_t));
    for (const DrawCommand& c : commands) {
        const Rect clip = c.clip.value_or(Rect{-1, -1, -1, -1});
        const float clipFields[] = {clip.x, clip.y, clip.width, clip.height};
        Mix(hash, &c.texture, sizeof c.texture);
        Mix(hash, clipFields, sizeof clipFields);
        Mix(hash, &c.indexCount, sizeof c.indexCount);
    }
    return hash;
}

} // namespace engine
