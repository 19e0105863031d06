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
// A frame's list is hashed every frame, even while the screen stands still, so this has to be
// cheap; it only has to notice change, nobody attacks it. Four independent lanes of multiply and
// fold over eight-byte words keep the processor busy instead of waiting on one long chain.
void Mix(uint64_t& hash, const void* data, size_t size) {
    constexpr uint64_t K = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto word = [bytes](size_t at) {
        uint64_t w;
        std::memcpy(&w, bytes + at, 8);
        return w;
    };
    uint64_t lanes[4] = {hash, hash ^ 1, hash ^ 2, hash ^ 3};
    size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (size_t lane = 0; lane < 4; ++lane) {
            lanes[lane] = (lanes[lane] ^ word(i + 8 * lane)) * K;
            lanes[lane] ^= lanes[lane] >> 32;
        }
    uint64_t h = ((lanes[0] * K ^ lanes[1]) * K ^ lanes[2]) * K ^ lanes[3];
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * K;
    hash = h ^ (h >> 29) ^ size;
}
} // namespace

uint64_t DrawList::Hash() const {
    uint64_t hash = 0xcbf29ce484222325ull;
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices are hashed as their bytes: no padding");
    Mix(hash, vertices.data(), vertices.size() * sizeof(Vertex));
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
