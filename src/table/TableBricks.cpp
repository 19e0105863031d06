// TableUI: bricks. Cells that block pipes: they carry no water and connect to nothing, no
// ordinary or overwriter pipe goes on them, only the bomb clears them and only the recycler picks
// them up. A station with bricks starts with its BrickCount of them scattered over the table.

#include "table/TableUI.h"

#include <stdexcept>

namespace table {

using common::Cell;

// Placed before the cell bonus queue and the picture, so a brick may lie where the picture is:
// the picture is then completed only once the brick is gone.
void TableUI::PlaceBricks() {
    if (station.BrickCount <= 0) return;
    if (!brickGenerator || brickGenerator->Width() != width || brickGenerator->Height() != height)
        brickGenerator = std::make_unique<BrickGenerator>(
            width, height, [this](Cell cell) { return IsCellSuitableForBrick(cell); },
            [this](Cell cell) { CreateBrick(cell); });
    brickGenerator->CreateRandomBricks(model.Random(), station.BrickCount);
    ShowInfoPopupFor(pieces::PipeAssemblyTypes::T32_Brick1);
}

// The brick takes the station's brick colour and hides the floor tile under it.
void TableUI::CreateBrick(Cell cell) {
    if (!IsCellSuitableForBrick(cell)) throw std::runtime_error("ERROR-4087");
    pieces::PipeUI* brick = pieces::PipeUI::Create(*PipeLayer, Colors(), pieces::PipeTypes::Brick, false,
                                                   cell.x, cell.y, CellSize);
    PutPipe(*brick);
}

} // namespace table
