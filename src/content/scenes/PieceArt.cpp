/*
 * Ties the pieces to their art: sprite paths for the pipe settings, the marks that tell two
 * players apart, and the look of held pieces, which combines those marks with a rim for each piece
 * type. The paths are plain strings, so a renamed art file has to be changed here too.
 */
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
    // Each of the six pipe shapes above has its water sprite here; a new shape needs both, and a
    // rim in AddHeldPiecesLook.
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

// The array is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::array<pieces::PlayerMark, 2>& PlayerMarks() {
    // The shadows darken the floor in the player's hue; their edges carry the pattern.
    static const std::array<pieces::PlayerMark, 2> marks{
        pieces::PlayerMark{{1, 1, 1, 1}, "art/ui/PlayerBadge1.svg", "art/Shadow.svg", {0, 0, 0, 0.25f}},
        pieces::PlayerMark{
            {1, 0.85f, 0.45f, 1}, "art/ui/PlayerBadge2.svg", "art/Shadow2.svg", {0.45f, 0.27f, 0, 0.45f}}};
    return marks;
}

pieces::HeldPiecesLook* AddHeldPiecesLook(engine::Node& folder, std::function<bool()> showsBadges) {
    using pieces::PipeTypes;
    auto* look = folder.AddComponent<pieces::HeldPiecesLook>();
    look->Marks = PlayerMarks();
    // Keyed by piece type: two straight pipes, four bends and four special pieces.
    look->Rims = {{PipeTypes::Horizontal, "art/RimHorizontal.svg"},
                  {PipeTypes::Vertical, "art/RimVertical.svg"},
                  {PipeTypes::DownRight, "art/RimDownRight.svg"},
                  {PipeTypes::DownLeft, "art/RimDownLeft.svg"},
                  {PipeTypes::UpLeft, "art/RimUpLeft.svg"},
                  {PipeTypes::UpRight, "art/RimUpRight.svg"},
                  {PipeTypes::Razor, "art/RimRazor.svg"},
                  {PipeTypes::Recycler, "art/RimRecycler.svg"},
                  {PipeTypes::Bomb, "art/RimBomb.svg"},
                  {PipeTypes::Brick, "art/RimBrick.svg"}};
    // The look keeps this callback, so whatever it captures must live as long as the look may call
    // it.
    look->ShowsBadges = std::move(showsBadges);
    return look;
}

} // namespace content
