/*
 * Gathers a frame's triangles into shared vertex and index arrays, opening a new command only when
 * the texture or clip differs from the last command's.
 */
#include "engine/ui/DrawList.h"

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
    // Only the last command is compared, so draw order holds: textures A, B, A make three
    // commands.
    if (commands.empty() || commands.back().texture != texture || commands.back().clip != currentClip)
        commands.push_back({texture, currentClip, static_cast<uint32_t>(indices.size()), 0,
                            static_cast<uint32_t>(vertices.size()), 0});
    // Indices are shifted to count from the list's first vertex: after four vertices, a quad's 0,
    // 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
    for (const uint32_t index : newIndices)
        indices.push_back(base + index);
    commands.back().indexCount += static_cast<uint32_t>(newIndices.size());
    commands.back().vertexCount += static_cast<uint32_t>(newVertices.size());
}

void DrawList::AddQuad(TextureId texture, const std::array<Vertex, 4>& corners) {
    static constexpr uint32_t QUAD[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, corners, QUAD);
}

} // namespace engine
