// TableUI: statistics. How full the table is and how much of it is blocked by pipes that can no
// longer become part of a loop (bad cells). Both are measured after every put and whenever pipes
// leave the table, over the whole table, so the work reuses the table's arrays and pooled lists.
//
// A path is bad when one of its open ends faces the table's edge or an occupied cell. A path whose
// ends both face empty cells is bad only when those cells lie in two different empty regions
// (oceans) that no other such path joins: a chain of new pipes could close it through one ocean,
// or two paths could be closed into one loop through the same two oceans.

#include "table/TableUI.h"

#include "common/ListPool.h"

namespace table {

using common::Cell;
using pieces::PipeTypes;
using pieces::PipeUI;

void TableUI::RefreshStatistics() {
    RefreshTableFillAmount();
    RefreshBadCellsPercentage();
}

void TableUI::RefreshTableFillAmount() {
    int filled = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            filled += pipeArray.At(x, y) ? 1 : 0;
    TableFillAmount = filled * 100.0 / (width * height);
}

void TableUI::RefreshBadCellsPercentage() {
    common::PooledList<Cell> path;
    common::PooledList<PipePathInfo> openPaths;

    // One look at every cell: the pipe cells are no ocean's, the others wait for theirs; the cells
    // to check are the pipe cells but those of running flows, which are never bad.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const bool occupied = static_cast<bool>(pipeArray.At(x, y));
            emptyCellOceanArray.At(x, y) = occupied ? INVALID_OCEAN_ID : 0;
            cellsToCheckArray.At(x, y) = occupied && !lockArray.At(x, y);
        }
    }
    // Ids in row order of each ocean's first cell.
    int16_t oceanID = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (emptyCellOceanArray.At(x, y) == 0)
                DiscoverEmptyCellOceans(x, y, emptyCellOceanArray, ++oceanID);

    int bad = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell cell{x, y};
            if (!cellsToCheckArray[cell]) continue;
            if (GetPipe(cell)->Type() == PipeTypes::Brick) {
                cellsToCheckArray[cell] = false;
                continue;
            }
            bool isLoop = false;
            DiscoverContinuousPipePath(cell, *path, isLoop);
            if (path->empty()) continue;
            // Each path is looked at once; a loop's cells are done with as well, loops never count.
            for (const Cell c : *path)
                cellsToCheckArray[c] = false;
            if (isLoop) continue;

            std::optional<Cell> before, after;
            if (path->size() >= 2) {
                before = GetAnAccessibleCellsFrom(path->front(), (*path)[1]);
                after = GetAnAccessibleCellsFrom(path->back(), (*path)[path->size() - 2]);
            } else {
                before = GetAnAccessibleCellsFrom(cell, std::nullopt);
                after = GetAnAccessibleCellsFrom(cell, before);
            }
            const int length = static_cast<int>(path->size());
            if (!before || !after || GetPipe(*before) || GetPipe(*after))
                bad += length; // an end faces the edge or an occupied cell: it can never be closed
            else
                openPaths->emplace_back(length, before, after);
        }
    }

    for (const PipePathInfo& q : *openPaths) {
        const int16_t b = emptyCellOceanArray[q.CellBeforeFirstPipe];
        const int16_t a = emptyCellOceanArray[q.CellAfterLastPipe];
        if (b != INVALID_OCEAN_ID && b == a) continue; // closable through one ocean
        bool joinable = false;
        for (const PipePathInfo& r : *openPaths) {
            if (&r == &q) continue;
            const int16_t rb = emptyCellOceanArray[r.CellBeforeFirstPipe];
            const int16_t ra = emptyCellOceanArray[r.CellAfterLastPipe];
            if ((rb == b && ra == a) || (rb == a && ra == b)) {
                joinable = true; // the two paths could close into one loop through both oceans
                break;
            }
        }
        if (!joinable) bad += q.Length;
    }
    BadCellsPercentage = bad * 100.0 / width / height;
}

// Depth first: down the column from (x, y), branching right, up and left at every cell; the
// depth stays within the table's number of cells. Pipe cells already hold INVALID_OCEAN_ID.
void TableUI::DiscoverEmptyCellOceans(int x, int y, CellArray<int16_t>& oceanArray, int16_t oceanID) const {
    for (; y >= 0; --y) {
        int16_t& entry = oceanArray.At(x, y);
        if (entry != 0) return;
        entry = oceanID;
        if (x < width - 1) DiscoverEmptyCellOceans(x + 1, y, oceanArray, oceanID);
        if (y < height - 1) DiscoverEmptyCellOceans(x, y + 1, oceanArray, oceanID);
        if (x > 0) DiscoverEmptyCellOceans(x - 1, y, oceanArray, oceanID);
    }
}

} // namespace table
