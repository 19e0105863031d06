// TableModel: the cell bonuses and the coins. The station's schedule fills a queue at the start of
// a game; the bookkeeping after every put counts down the first bonus in it until it is born, then
// ages the bonus on the table until it vanishes. A flow's path covers marks; coins are taken by
// putting pipes on them.

#include "table/model/TableModel.h"

#include "common/CommonMath.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace table {

using common::Cell;
using pieces::CellBonusQueues;

namespace {

// Coins share one lifetime that grows with their number: 4 coins stay for 12 puts.
constexpr int COIN_MAX_AGE_PUTS_PER_COIN = 3;
// The marks' cells are the best of this many shuffles of the cells that may hold one.
constexpr int ATTEMPTS = 30;
// Starting value for the smallest deviation found so far, high enough that the first shuffle
// replaces it.
constexpr int NO_ESTIMATE = 9999;
// A loop round the marks should be about this many cells a mark long.
constexpr int LOOP_CELLS_PER_MARK = 4;

using T = CellBonusTypes;
// Kind, marks, puts before birth, puts on the table.
constexpr std::array<CellBonusMeta, 5> LEVEL1{{{T::Multiplier5, 1, 7, 25},
                                               {T::Multiplier10, 1, 12, 25},
                                               {T::Multiplier5, 2, 15, 35},
                                               {T::Multiplier10, 2, 15, 35},
                                               {T::Life, 1, 11, 30}}};
constexpr std::array<CellBonusMeta, 5> LEVEL2{{{T::Multiplier5, 2, 7, 35},
                                               {T::Multiplier10, 2, 12, 35},
                                               {T::Multiplier5, 2, 15, 35},
                                               {T::Multiplier10, 2, 15, 35},
                                               {T::Life, 2, 5, 40}}};
constexpr std::array<CellBonusMeta, 7> LEVEL3{{{T::Multiplier5, 3, 7, 55},
                                               {T::Multiplier10, 3, 12, 45},
                                               {T::Multiplier5, 3, 15, 45},
                                               {T::Life, 2, 5, 45},
                                               {T::Multiplier10, 3, 15, 55},
                                               {T::Multiplier5, 2, 7, 55},
                                               {T::Life, 2, 5, 45}}};
constexpr std::array<CellBonusMeta, 7> LEVEL4{{{T::Multiplier5, 4, 7, 55},
                                               {T::Multiplier10, 3, 12, 45},
                                               {T::Multiplier5, 3, 15, 45},
                                               {T::Life, 2, 5, 45},
                                               {T::Multiplier10, 4, 15, 55},
                                               {T::Multiplier5, 2, 7, 55},
                                               {T::Life, 2, 5, 45}}};

// The bonuses of a level, in the order they come; false for a level the game does not know.
bool GetSchedule(CellBonusQueues level, std::span<const CellBonusMeta>& schedule) {
    // There is no default case, so a value outside the enumerators falls through to false and
    // leaves the caller's span untouched. The spans view constants with static lifetime and stay
    // valid after the return.
    switch (level) {
    case CellBonusQueues::None:
        schedule = {};
        return true;
    case CellBonusQueues::Level1:
        schedule = LEVEL1;
        return true;
    case CellBonusQueues::Level2:
        schedule = LEVEL2;
        return true;
    case CellBonusQueues::Level3:
        schedule = LEVEL3;
        return true;
    case CellBonusQueues::Level4:
        schedule = LEVEL4;
        return true;
    }
    return false;
}

} // namespace

std::string_view GetName(CellBonusTypes type) {
    return common::EnumName(type);
}

// Coins and lives give 1, which leaves a product unchanged.
int CellBonus::ScoreMultiplier() const {
    switch (Type) {
    case CellBonusTypes::Multiplier5:
        return 5;
    case CellBonusTypes::Multiplier10:
        return 10;
    default:
        return 1;
    }
}

// Estimates the length of a loop through the first count cells: the perimeter of their bounding
// box, plus 2 * count - 6 from four marks up. Four marks at the corners of a box from (1,1) to
// (4,3) give 2 + 2 * (3 + 2) = 12.
int CellBonus::GetCellSumDistance(std::span<const Cell> cells, int count) {
    const int n = std::min(static_cast<int>(cells.size()), count);
    // No box can be spanned here. With one mark every shuffle therefore scores the same, and the
    // first one decides the cell.
    if (n <= 1) return 1;
    Cell max{0, 0}, min{999, 999};
    for (int i = 0; i < n; ++i) {
        const Cell c = cells[static_cast<size_t>(i)];
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
    }
    return (count < 4 ? 0 : 2 * count - 6) + 2 * ((max.x - min.x) + (max.y - min.y));
}

// Drops any bonus on the table and the old queue before filling it again. An unknown level returns
// false, but a coin entry already queued stays.
bool TableModel::InitCellBonusQueue(int32_t coinCount, CellBonusQueues level) {
    cellBonus.reset();
    cellBonusQueue.clear();
    // Coins go in front with a wait of 0, so the next countdown takes it to -1 and they are born
    // at once.
    if (coinCount > 0)
        cellBonusQueue.push_back({T::Coin, coinCount, 0, COIN_MAX_AGE_PUTS_PER_COIN * coinCount});
    std::span<const CellBonusMeta> schedule;
    if (!GetSchedule(level, schedule)) return false;
    cellBonusQueue.insert(cellBonusQueue.end(), schedule.begin(), schedule.end());
    return true;
}

// One bonus is on the table at a time, and the queue waits while it is there. With LEVEL1 and no
// coins, the first bonus is born on call 7 and expires on call 32 if nobody takes it; the second
// then counts its 12 puts from call 33 and is born on call 44.
TableModel::CellBonusNews TableModel::RefreshCellBonusAfterPut() {
    CellBonusNews news;
    if (!cellBonus && !cellBonusQueue.empty()) {
        if (--cellBonusQueue.front().PutCountBeforeBirth > 0) return news;
        // Copied because the erase destroys the front entry. The entry leaves the queue before the
        // birth is tried, so a bonus that finds no cell is skipped, not retried.
        const CellBonusMeta meta = cellBonusQueue.front();
        cellBonusQueue.erase(cellBonusQueue.begin());
        news.born = BearCellBonus(meta);
        // Coins that could not be placed count as gone; otherwise a picture planned to appear
        // after them would stay hidden.
        news.coinsGone = !news.born && meta.Type == T::Coin;
    } else if (cellBonus) {
        if (--cellBonus->PutCountBeforeDestroy > 0) return news;
        news.coinsGone = cellBonus->Type == T::Coin;
        news.expired = true;
        cellBonus.reset();
    }
    news.revealed = news.coinsGone && RevealPlannedPictureLocation();
    return news;
}

bool TableModel::BearCellBonus(const CellBonusMeta& meta) {
    if (meta.BonusCellCount <= 0) throw std::runtime_error("ERROR-1083");
    // The cap keeps the target within the size of the table. Two marks aim for 8, which the
    // estimate meets when their x and y distances add up to 4.
    const int desired =
        std::min(meta.BonusCellCount * LOOP_CELLS_PER_MARK, 2 * (width + height)); // cells round the marks
    std::vector<Cell> candidates;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsCellSuitableForBonus({x, y})) candidates.push_back({x, y});

    // With too few suitable cells the bonus is born with fewer marks than its schedule asks for.
    const size_t count = std::min(candidates.size(), static_cast<size_t>(meta.BonusCellCount));
    CellBonus bonus{meta.Type, meta.PutCountMaxAge, {}, {}, {}};
    int best = NO_ESTIMATE;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        // Shuffles the whole list and takes its front as the sample. All attempts run even after
        // an exact match, so the number of shuffles drawn from the shared generator does not
        // depend on the result.
        common::CommonMath::Mix(random, candidates);
        const int estimate = CellBonus::GetCellSumDistance(candidates, meta.BonusCellCount);
        // Strictly smaller, so the earliest of equally good shuffles is kept.
        if (std::abs(estimate - desired) < best) {
            bonus.Cells.assign(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count));
            best = std::abs(estimate - desired);
        }
    }
    // No suitable cell was found; cellBonus is left as it was.
    if (bonus.Cells.empty()) return false;
    cellBonus = std::move(bonus);
    return true;
}

// Sorts the marks afresh into covered and missed for this path, replacing the result of an earlier
// path. The factor is all or nothing: a single missed mark gives 1.
int32_t TableModel::CoverCellBonus(std::span<const Cell> path) {
    if (!cellBonus) return 1;
    cellBonus->CoveredCells.clear();
    cellBonus->MissedCells.clear();
    for (const Cell mark : cellBonus->Cells) {
        const bool covered = std::find(path.begin(), path.end(), mark) != path.end();
        (covered ? cellBonus->CoveredCells : cellBonus->MissedCells).push_back(mark);
    }
    return cellBonus->AreAllCellsCovered() ? cellBonus->ScoreMultiplier() : 1;
}

// Relies on the lists CoverCellBonus left behind. A partly covered bonus stays on the table with
// its marks and age, and only the lists are emptied; a fully covered one is removed, which lets
// the queue count down again.
std::optional<CellBonusTypes> TableModel::TakeCoveredCellBonus() {
    if (!cellBonus) return std::nullopt;
    if (!cellBonus->AreAllCellsCovered()) {
        cellBonus->CoveredCells.clear();
        cellBonus->MissedCells.clear();
        return std::nullopt;
    }
    const CellBonusTypes taken = cellBonus->Type;
    if (taken == T::Life) ++lives;
    cellBonus.reset();
    return taken;
}

std::optional<TableModel::CollectedCoin> TableModel::CollectCoin(Cell cell) {
    if (!IsCoinOn(cell)) return std::nullopt;
    std::vector<Cell>& marks = cellBonus->Cells;
    // The erase needs an iterator to a real mark, so the IsCoinOn check has to come first.
    marks.erase(std::find(marks.begin(), marks.end(), cell));
    // The multiplier is read before it is raised, so each coin pays COIN_POINTS more than the one
    // before. The emptiness test must follow the erase to recognise the last coin.
    CollectedCoin coin{coinScoreMultiplier * COIN_POINTS, marks.empty()};
    ++coinScoreMultiplier;
    AddScore(coin.points);
    if (coin.wasLast) {
        // This also destroys the vector that marks refers to, so marks must not be used from here
        // on.
        cellBonus.reset();
        coin.revealed = RevealPlannedPictureLocation();
    }
    return coin;
}

} // namespace table
