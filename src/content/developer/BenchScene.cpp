#include "content/developer/BenchScene.h"

#include "engine/device/FramePacing.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextureSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

namespace {

using namespace engine;

class Spin : public Component {
public:
    explicit Spin(float degreesPerSecond_) : degreesPerSecond(degreesPerSecond_) {}

protected:
    void Update() override {
        Node& node = GetNode();
        node.SetLocalRotationZ(node.LocalRotation().z + degreesPerSecond * GetTime().deltaTime);
    }

private:
    float degreesPerSecond;
};

// A white disc with a soft edge and a dark quarter, so that turning shows; straight alpha.
TextureId SoftDisc(TextureSource& textures) {
    constexpr int SIZE = 64;
    const TextureId id = textures.CreateTexture({SIZE, SIZE});
    std::vector<uint32_t> pixels(SIZE * SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float d = std::hypot(x + 0.5f - SIZE / 2.0f, y + 0.5f - SIZE / 2.0f) / (SIZE / 2.0f);
            const auto alpha = static_cast<uint32_t>(255 * std::clamp((1 - d) * 4, 0.0f, 1.0f));
            const uint32_t grey = x >= SIZE / 2 && y < SIZE / 2 ? 60 : 255;
            pixels[static_cast<size_t>(y * SIZE + x)] = grey << 24 | grey << 16 | grey << 8 | alpha;
        }
    textures.UpdateTexture(id, 0, 0, {SIZE, SIZE}, pixels);
    return id;
}

} // namespace

void BuildBenchScene(Scene& scene, device::Services& services, bool animated) {
    Node* canvas = scene.Root().AddChild("Canvas");
    canvas->AddComponent<CanvasScaler>()->Configure({1080, 1920}, 1);
    const TextureId disc = SoftDisc(services.textures);
    constexpr int COLUMNS = 8, ROWS = 14;
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column) {
            Node* node = canvas->AddChild("Tile");
            node->SetAnchors({0, 0}, {0, 0});
            node->SetAnchoredPosition({(column + 0.5f) * 1080 / COLUMNS, (row + 0.5f) * 1920 / ROWS});
            node->SetSizeDelta({120, 120});
            auto* tile = node->AddComponent<BenchTile>(disc);
            tile->SetColor({column / float(COLUMNS), row / float(ROWS), 0.6f, 0.9f});
            if (animated) node->AddComponent<Spin>(45.0f + 10 * column);
        }
    // The game asks for 20 frames a second when nothing moves; still, ask for every refresh, the
    // harder case for a loop that should cost nothing while the picture stays the same.
    if (animated) services.framePacing.SetTargetFrameRate(20);
}

} // namespace content
