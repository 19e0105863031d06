// TableModel: bricks. Cells that block pipes: they carry no water and connect to nothing, no
// ordinary or overwriter pipe goes on them, only the bomb clears them and only the recycler picks
// them up. A station with bricks starts with its count of them scattered over the table.

#include "table/model/BrickGenerator.h"
#include "table/model/TableModel.h"

#include <stdexcept>

namespace table {

using common::Cell;

void TableModel::PlaceBricks(int brickCount, std::vector<Cell>& placed) {
    placed.clear();
    BrickGenerator generator(
        width, height, [this](Cell cell) { return IsCellSuitableForBrick(cell); },
        [this, &placed](Cell cell) {
            PlaceBrick(cell);
            placed.push_back(cell);
        });
    generator.CreateRandomBricks(random, brickCount);
}

void TableModel::PlaceBrick(Cell cell) {
    if (!IsCellSuitableForBrick(cell)) throw std::runtime_error("ERROR-4087");
    SetPipe(cell, pieces::PipeTypes::Brick);
}

} // namespace table
