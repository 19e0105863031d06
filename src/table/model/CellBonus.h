#pragma once
// The cell bonuses as the table's model holds them: their kinds, a bonus waiting in the queue, and
// the bonus on the table with its marks. A life bonus gives a life, a multiplier bonus multiplies
// the score of the loop round all its marks by 5 or 10; coins are collected one by one by putting
// pipes on them.

#include "common/Cell.h"
#include "common/EnumText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace table {

enum class CellBonusTypes : int32_t { Life = 0, Multiplier5 = 1, Multiplier10 = 2, Coin = 3 };

// "Life", "Multiplier5", ...: also the name of the bonus's node.
std::string_view GetName(CellBonusTypes type);

// One bonus waiting in the table's queue: it is born when its countdown of puts has run out (the
// countdown runs only while it is first in the queue and no bonus is on the table) and stays for
// PutCountMaxAge puts unless it is taken.
struct CellBonusMeta {
    CellBonusTypes Type = CellBonusTypes::Life;
    int32_t BonusCellCount = 0;
    int32_t PutCountBeforeBirth = 0;
    int32_t PutCountMaxAge = 0;
};

// The bonus on the table: its marked cells and what the last path examined made of them.
struct CellBonus {
    CellBonusTypes Type = CellBonusTypes::Life;
    int32_t PutCountBeforeDestroy = 0;
    std::vector<common::Cell> Cells;                     // the marks, in the order they were made
    std::vector<common::Cell> CoveredCells, MissedCells; // as the last examined path left them

    int BonusCellCount() const { return static_cast<int>(Cells.size()); }
    bool IsAnyCellCovered() const { return !CoveredCells.empty(); }
    // False before any path has been examined. The lists are not those of the marks left: a coin
    // collected since still counts among the covered.
    bool AreAllCellsCovered() const { return static_cast<int>(CoveredCells.size()) == BonusCellCount(); }
    bool IsCovered(common::Cell cell) const {
        return std::find(CoveredCells.begin(), CoveredCells.end(), cell) != CoveredCells.end();
    }
    bool ContainsCell(common::Cell cell) const {
        return std::find(Cells.begin(), Cells.end(), cell) != Cells.end();
    }
    // 5 or 10 for a multiplier, 1 for the others.
    int ScoreMultiplier() const;

    // The length of the shortest loop round the bounding box of the first `count` cells, with an
    // allowance for more than three marks; 1 for a single cell.
    static int GetCellSumDistance(std::span<const common::Cell> cells, int count);
};

} // namespace table

template <> struct common::EnumInfo<table::CellBonusTypes> {
    using T = table::CellBonusTypes;
    static constexpr std::array<EnumMember<T>, 4> members{{{T::Life, "Life"},
                                                           {T::Multiplier5, "Multiplier5"},
                                                           {T::Multiplier10, "Multiplier10"},
                                                           {T::Coin, "Coin"}}};
};
