// TableUI: bricks. The model scatters a station's BrickCount of them over the table at the start;
// this shows each in the station's brick colour over the floor tile it hides.

#include "table/TableUI.h"

namespace table {

using common::Cell;

void TableUI::ShowBricks(std::span<const Cell> bricks) {
    if (bricks.empty()) return;
    for (const Cell cell : bricks)
        CreateBrick(cell);
    ShowInfoPopupFor(pieces::PipeAssemblyTypes::T32_Brick1);
}

void TableUI::CreateBrick(Cell cell) {
    pieces::PipeUI* brick = pieces::PipeUI::Create(*PipeLayer, Colors(), pieces::PipeTypes::Brick, false,
                                                   cell.x, cell.y, CellSize);
    brick->SetWaterFillAmountToZero();
    pipeArray[cell] = brick;
    RefreshCellOnAllLayers(cell);
}

} // namespace table
