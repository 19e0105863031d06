#pragma once
// A scene for piece tests: a canvas with the game's PipeSettings (and art names), a "Table" node
// for pieces and cells, the station's default colours, and frames of a fixed length.

#include "common/CommonMath.h"
#include "content/scenes/PieceArt.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeSettings.h"

namespace testing_support {

struct PieceScene {
    static constexpr float FRAME = 1.0f / 64; // exact in binary, so frame counts come out exact

    engine::Scene scene{{1080, 1920}};
    engine::Node* canvas = scene.Root().AddChild("Canvas");
    pieces::PipeSettings* settings = nullptr;
    engine::Node* table = nullptr;
    pieces::PieceColors colors;

    PieceScene() {
        canvas->Stretch();
        canvas->AddComponent<engine::CanvasScaler>();
        settings = content::CreatePipeSettings(*canvas);
        table = canvas->AddChild("Table");
        common::CommonMath::Seed(7);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(FRAME);
    }
};

} // namespace testing_support
