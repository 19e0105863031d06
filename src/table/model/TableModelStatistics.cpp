// TableModel: statistics. How full the table is and how much of it is blocked by pipes that can
// no longer become part of a loop (bad cells). Both are measured after every put and whenever
// pipes leave the table, over the whole table, so the work reuses the model's scratch arrays.
//
// A path is bad when one of its open ends faces the table's edge or an occupied cell. A path whose
// ends both face empty cells is bad only when those cells lie in two different empty regions
// (oceans) that no other such path joins: a chain of new pipes could close it through one ocean,
// or two paths could be closed into one loop through the same two oceans.

#include "table/model/TableModel.h"

namespace table {

using common::Cell;
using pieces::PipeTypes;

void TableModel::RefreshStatistics() {
    RefreshTableFillAmount();
    RefreshBadCellsPercentage();
}

void TableModel::RefreshTableFillAmount() {
    int filled = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            filled += HasPipe({x, y}) ? 1 : 0;
    tableFillAmount = filled * 100.0 / (width * height);
}

void TableModel::RefreshBadCellsPercentage() {
    std::vector<Cell>& path = scratchPath;
    std::vector<OpenPath>& openPaths = scratchOpenPaths;
    openPaths.clear();

    // One look at every cell: the pipe cells are no ocean's, the others wait for theirs; the cells
    // to check are the pipe cells but those of running flows, which are never bad.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const bool occupied = HasPipe({x, y});
            emptyCellOceanArray.At(x, y) = occupied ? INVALID_OCEAN_ID : 0;
            cellsToCheckArray.At(x, y) = occupied && !locks.At(x, y);
        }
    }
    // Ids in row order of each ocean's first cell.
    int16_t oceanID = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (emptyCellOceanArray.At(x, y) == 0) DiscoverEmptyCellOceans(x, y, ++oceanID);

    int bad = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell cell{x, y};
            if (!cellsToCheckArray[cell]) continue;
            if (pipes[cell] == PipeTypes::Brick) {
                cellsToCheckArray[cell] = false;
                continue;
            }
            bool isLoop = false;
            DiscoverContinuousPipePath(cell, path, isLoop);
            if (path.empty()) continue;
            // Each path is looked at once; a loop's cells are done with as well, loops never count.
            for (const Cell c : path)
                cellsToCheckArray[c] = false;
            if (isLoop) continue;

            const PathEnds ends = GetCellsBeyondEnds(path);
            const int length = static_cast<int>(path.size());
            if (!ends.before || !ends.after || HasPipe(*ends.before) || HasPipe(*ends.after))
                bad += length; // an end faces the edge or an occupied cell: it can never be closed
            else
                openPaths.push_back({length, *ends.before, *ends.after});
        }
    }

    for (const OpenPath& q : openPaths) {
        const int16_t b = emptyCellOceanArray[q.before];
        const int16_t a = emptyCellOceanArray[q.after];
        if (b != INVALID_OCEAN_ID && b == a) continue; // closable through one ocean
        bool joinable = false;
        for (const OpenPath& r : openPaths) {
            if (&r == &q) continue;
            const int16_t rb = emptyCellOceanArray[r.before];
            const int16_t ra = emptyCellOceanArray[r.after];
            if ((rb == b && ra == a) || (rb == a && ra == b)) {
                joinable = true; // the two paths could close into one loop through both oceans
                break;
            }
        }
        if (!joinable) bad += q.length;
    }
    badCellsPercentage = bad * 100.0 / width / height;
}

// Depth first: down the column from (x, y), branching right, up and left at every cell; the
// depth stays within the table's number of cells. Pipe cells already hold INVALID_OCEAN_ID.
void TableModel::DiscoverEmptyCellOceans(int x, int y, int16_t oceanID) {
    for (; y >= 0; --y) {
        int16_t& entry = emptyCellOceanArray.At(x, y);
        if (entry != 0) return;
        entry = oceanID;
        if (x < width - 1) DiscoverEmptyCellOceans(x + 1, y, oceanID);
        if (y < height - 1) DiscoverEmptyCellOceans(x, y + 1, oceanID);
        if (x > 0) DiscoverEmptyCellOceans(x - 1, y, oceanID);
    }
}

} // namespace table
