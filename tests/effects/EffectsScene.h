#pragma once
// A scene for effect tests: the piece scene (canvas at scale 1, pipe settings, a "Table" node at the
// screen's centre) with a "FallingFolder" stretched over the canvas, so local units are pixels.

#include "pieces/PieceScene.h"
#include "pieces/PipeUI.h"

#include <vector>

namespace testing_support {

struct EffectsScene : PieceScene {
    engine::Node* fallingFolder = canvas->AddChild("FallingFolder");

    EffectsScene() { fallingFolder->Stretch(); }

    // `count` horizontal pipes on the table from cell (fromX, y) to the right.
    std::vector<pieces::PipeUI*> Row(int fromX, int count, int y = 0) {
        std::vector<pieces::PipeUI*> pipes;
        for (int x = fromX; x < fromX + count; ++x)
            pipes.push_back(pieces::PipeUI::Create(*table, colors, pieces::PipeTypes::Horizontal, false, x, y,
                                                   {100, 100}));
        return pipes;
    }
};

} // namespace testing_support
