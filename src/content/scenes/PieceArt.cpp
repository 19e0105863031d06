#include "content/scenes/PieceArt.h"

namespace content {

void AssignPieceArt(pieces::PipeSettings& s) {
    s.Axis = "art/Axis.svg";
    s.OverwriterMark = "art/OverwriterMark.svg";
    s.Razor = "art/Razor.svg";
    s.Recycler = "art/Recycler.svg";
    s.Bomb = "art/Bomb.svg";
    s.Brick = "art/Brick.svg";
    s.PipeHorizontal = "art/PipeHorizontal.svg";
    s.PipeVertical = "art/PipeVertical.svg";
    s.PipeDownRight = "art/PipeDownRight.svg";
    s.PipeDownLeft = "art/PipeDownLeft.svg";
    s.PipeUpLeft = "art/PipeUpLeft.svg";
    s.PipeUpRight = "art/PipeUpRight.svg";
    s.WaterHorizontal = "art/WaterHorizontal.svg";
    s.WaterVertical = "art/WaterVertical.svg";
    s.WaterDownRight = "art/WaterDownRight.svg";
    s.WaterDownLeft = "art/WaterDownLeft.svg";
    s.WaterUpLeft = "art/WaterUpLeft.svg";
    s.WaterUpRight = "art/WaterUpRight.svg";
    s.BonusCoin = "art/BonusCoin.svg";
}

pieces::PipeSettings* CreatePipeSettings(engine::Node& parent) {
    auto* settings = parent.AddChild("PipeSettings")->AddComponent<pieces::PipeSettings>();
    AssignPieceArt(*settings);
    return settings;
}

} // namespace content
