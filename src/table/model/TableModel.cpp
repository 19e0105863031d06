/*
 * Empties the table for a new game and answers what a put asks: whether a piece's cells may go
 * down, what the recycler or the bomb would take, and whether water would start. The last two path
 * questions rest on one search, which follows matching openings from cell to cell and lists the
 * chain or cycle in order. Locked cells refuse puts, recycling and new flows alike. The queries
 * leave the model unchanged and hand their paths and targets back through the caller's objects.
 */
#include "table/model/TableModel.h"

#include <algorithm>

namespace table {

using common::Cell;
using pieces::PipeTypes;

namespace {
// The directions in the order every search tries them, each with the opening it needs on the
// cell and the one its neighbour needs.
struct Direction {
    PipeTypes flag, opposite;
    Cell step;
};
// The row order decides which neighbour a search takes first, and so which way round a loop is
// listed and at which end an open path begins. Up is +y.
constexpr Direction DIRECTIONS[] = {
    {PipeTypes::Up, PipeTypes::Down, {0, 1}},
    {PipeTypes::Down, PipeTypes::Up, {0, -1}},
    {PipeTypes::Right, PipeTypes::Left, {1, 0}},
    {PipeTypes::Left, PipeTypes::Right, {-1, 0}},
};
} // namespace

void TableModel::Reset(int w, int h, bool resize) {
    width = w;
    height = h;
    pipes.Reset(resize, w, h);
    locks.Reset(resize, w, h);
    floors.Reset(resize, w, h);
    water.Reset(resize, w, h);
    flows.clear();
    DropPieces();
    pictures.Reset(resize, w, h);
    revealedPictureLocation.reset();
    plannedPictureLocation.reset();
    lives = START_LIVES;
    score = 0;
    playTimeSec = 0;
    pendingCoins.clear();
    coinWaitSec = 0;
    cellBonusQueue.clear();
    cellBonus.reset();
    emptyCellOceanArray.Reset(resize, w, h);
    cellsToCheckArray.Reset(resize, w, h);
    tableFillAmount = 0;
    badCellsPercentage = 0;
}

void TableModel::StartGame() {
    putCounter = -1;
    nextFloorScore = 100;
    completed = false;
}

bool TableModel::IsAnyLocked(std::span<const Cell> cells) const {
    return std::any_of(cells.begin(), cells.end(), [this](Cell c) { return locks[c]; });
}

// Leaves the flow list alone: a running flow's path would still name the cell after its lock is
// gone.
void TableModel::RemovePipe(Cell cell) {
    pipes[cell] = PipeTypes::None;
    water[cell] = 0;
    locks[cell] = false;
}

bool TableModel::CheckPutPossible(PipeTypes kind, bool isOverwriter, Cell cell) const {
    // The bounds test comes first because the arrays are indexed by the cell.
    if (!IsWithinTable(cell) || locks[cell]) return false;
    const PipeTypes lying = pipes[cell];
    if (lying == PipeTypes::None) return true;
    // Being an overwriter does not help against a brick.
    if (lying == PipeTypes::Brick) return kind == PipeTypes::Recycler || kind == PipeTypes::Bomb;
    return kind == PipeTypes::Razor || kind == PipeTypes::Recycler || kind == PipeTypes::Bomb || isOverwriter;
}

bool TableModel::CheckPutPossible(std::span<const PieceCell> cells, Cell anchor) const {
    return std::all_of(cells.begin(), cells.end(), [this, anchor](const PieceCell& c) {
        return CheckPutPossible(c.kind, c.isOverwriter, anchor + c.offset);
    });
}

bool TableModel::CanRecycle(Cell cell, std::vector<Cell>& path) const {
    bool isLoop = false;
    // A brick passes the lock test because its path is empty. The path is filled in even when the
    // answer is false.
    DiscoverContinuousPipePath(cell, path, isLoop);
    return IsWithinTable(cell) && HasPipe(cell) && CheckPutPossible(PipeTypes::Recycler, false, cell) &&
           !IsAnyLocked(path);
}

void TableModel::FindBombTargets(Cell cell, std::span<const Cell> blast, std::vector<Cell>& targets) const {
    targets.clear();
    for (const Cell offset : blast) {
        const Cell target = cell + offset;
        // An empty cell passes the put rule too, hence HasPipe, which must come second so that
        // offsets beyond the edge never index the array.
        if (CheckPutPossible(PipeTypes::Bomb, false, target) && HasPipe(target)) targets.push_back(target);
    }
}

bool TableModel::FindFlowStart(Cell first, bool force, FlowStart& start) const {
    DiscoverContinuousPipePath(first, start.path, start.isLoop);
    if (start.path.empty() || (!start.isLoop && !force) || IsAnyLocked(start.path)) return false;
    // A loop is listed from `first`, giving 0; in an open path listed D, C, B, A, starting at B
    // gives 2.
    start.startIndex =
        static_cast<int>(std::find(start.path.begin(), start.path.end(), first) - start.path.begin());
    return true;
}

// The first neighbour, in the order up, down, right, left, that the cell's pipe opens towards and
// that passes the test.
template <class Test>
std::optional<Cell> TableModel::FirstNeighbourThroughOpenings(Cell cell, Test test) const {
    const PipeTypes kind = pipes[cell];
    for (const Direction& d : DIRECTIONS) {
        if (!pieces::HasFlag(kind, d.flag)) continue;
        const Cell n = cell + d.step;
        if (IsWithinTable(n) && test(n, d)) return n;
    }
    return std::nullopt;
}

std::optional<Cell> TableModel::GetWaterNextCell(Cell cell, std::optional<Cell> except) const {
    return FirstNeighbourThroughOpenings(cell, [this, except](Cell n, const Direction& d) {
        // An empty `except` differs from every cell, so it excludes nothing.
        return n != except && pieces::HasFlag(pipes[n], d.opposite);
    });
}

std::optional<Cell> TableModel::GetAnAccessibleCellsFrom(Cell cell, std::optional<Cell> except) const {
    // The neighbour need not open back, so empty cells and bricks count here.
    return FirstNeighbourThroughOpenings(cell, [except](Cell n, const Direction&) { return n != except; });
}

void TableModel::DiscoverContinuousPipePath(Cell startpos, std::vector<Cell>& path, bool& isLoop) const {
    path.clear();
    isLoop = false;
    if (!IsWithinTable(startpos)) return;
    const PipeTypes first = pipes[startpos];
    if (first == PipeTypes::None || first == PipeTypes::Brick) return;
    const std::optional<Cell> g = GetWaterNextCell(startpos, std::nullopt);
    if (!g) {
        path.push_back(startpos);
        return;
    }
    // A safety bound: with two-opening pipes every walk ends long before.
    const int limit = 2 * width * height;

    // Away from the start through its first connection, to an end or round the cycle.
    std::optional<Cell> prev = startpos, next;
    Cell cur = *g;
    for (int i = 0; i < limit; ++i) {
        // Excluding the previous cell keeps the walk from turning back, so meeting startpos again
        // means the cycle has closed.
        next = GetWaterNextCell(cur, prev);
        if (!next || *next == startpos) break;
        prev = cur;
        cur = *next;
    }

    Cell start = startpos;
    // An open end was reached, so the listing starts there: from B in A-B-C-D with C tried first,
    // it runs D, C, B, A. Without clearing prev, the end's only connection would be excluded and
    // the path would stop after one cell.
    if (!next) {
        start = cur;
        prev.reset();
    } else {
        path.push_back(startpos);
        prev = startpos;
        cur = *g;
    }
    for (int i = 0; i < limit; ++i) {
        path.push_back(cur);
        next = GetWaterNextCell(cur, prev);
        if (!next || *next == start) break;
        prev = cur;
        cur = *next;
    }
    // An open path finishes with no next cell; a ring of 2 x 2 curves gives exactly 4.
    isLoop = next && *next == start && path.size() >= 4;
}

TableModel::PathEnds TableModel::GetCellsBeyondEnds(std::span<const Cell> path) const {
    if (path.empty()) return {};
    // A lone vertical pipe at (3, 0) gives (3, 1) before and nothing after, as its lower opening
    // leaves the table.
    if (path.size() == 1) {
        const std::optional<Cell> before = GetAnAccessibleCellsFrom(path.front(), std::nullopt);
        return {before, GetAnAccessibleCellsFrom(path.front(), before)};
    }
    // Excluding the neighbour inside the path leaves only the end's outer opening.
    return {GetAnAccessibleCellsFrom(path.front(), path[1]),
            GetAnAccessibleCellsFrom(path.back(), path[path.size() - 2])};
}

} // namespace table
