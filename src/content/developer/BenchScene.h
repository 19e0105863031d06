#pragma once
// Scenes for measuring what the frame loop costs (tools/measure-cpu.sh): a grid of soft tiles
// that stands still, or turns at 20 frames per second. Chosen with --bench-scene still|animated.

#include "engine/core/Scene.h"
#include "engine/device/Services.h"
#include "engine/ui/Graphic.h"

namespace content {

// A textured quad over its node's rectangle; bench/ draws its frames with it too.
class BenchTile : public engine::Graphic {
public:
    explicit BenchTile(engine::TextureId texture_) : texture(texture_) {}
    void PopulateMesh(engine::Mesh& mesh, const engine::MeshContext&) override {
        mesh.texture = texture;
        mesh.AddQuad(GetNode().LocalRect(), {0, 0, 1, 1}, GetColor());
    }

private:
    engine::TextureId texture;
};

void BuildBenchScene(engine::Scene& scene, engine::device::Services& services, bool animated);

} // namespace content
