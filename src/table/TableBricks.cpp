// TableUI: bricks. The model scatters a station's BrickCount of them over the table at the start;
// this shows each in the station's brick colour over the floor tile it hides.

#include "table/TableUI.h"

#include "common/ListPool.h"

namespace table {

using common::Cell;

// Placed before the cell bonus queue and the picture, so a brick may lie where the picture is:
// the picture is then completed only once the brick is gone.
void TableUI::PlaceBricks() {
    if (station.BrickCount <= 0) return;
    common::PooledList<Cell> placed;
    model.PlaceBricks(station.BrickCount, *placed);
    for (const Cell cell : *placed)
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
