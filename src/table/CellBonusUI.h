#pragma once
// CellBonusUI: a cell bonus on the table, one to four marked cells that a loop should enclose. A
// life bonus gives a life, a multiplier bonus multiplies the loop's score by 5 or 10; coins are
// collected one by one by putting pipes on them.
//
// This is the bonus itself and what a water flow asks of it: which marks a path covers, the
// shimmer of the marks while the water runs, the multiplier. The queue that brings bonuses to the
// table, their countdowns and the coins' collection belong to the table.

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "common/Pcg32.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pieces {
class PipeUI;
}

namespace table {

class TableUI;

enum class CellBonusTypes : int32_t { Life = 0, Multiplier5 = 1, Multiplier10 = 2, Coin = 3 };

// "Life", "Multiplier5", ...: also the name of the bonus's node.
std::string_view GetName(CellBonusTypes type);
// The text of a mark: a heart, "×5", "×10"; coins show their picture and no text.
std::string_view GetText(CellBonusTypes type);
engine::Color GetColorNormal(CellBonusTypes type);

// One bonus waiting in the table's queue: it is born when its countdown of puts has run out (the
// countdown runs only while it is first in the queue and no bonus is on the table) and stays for
// PutCountMaxAge puts unless it is taken.
struct CellBonusMeta {
    CellBonusTypes Type = CellBonusTypes::Life;
    int32_t BonusCellCount = 0;
    int32_t PutCountBeforeBirth = 0;
    int32_t PutCountMaxAge = 0;
};

class CellBonusUI : public common::CommonComponent {
public:
    CellBonusTypes Type = CellBonusTypes::Life;
    int32_t PutCountBeforeDestroy = 0;
    std::vector<common::Cell> CoveredCells, MissedCells; // as the last examined path left them

    // A bonus node under the table's bonus folder with `bonusCellCount` marks on cells chosen so
    // that a loop round them is about four cells a mark long. A table with fewer cells that may
    // hold a mark gets one on each of them (none on a table of bricks). The marks' cells are drawn
    // with `random`, the table model's generator.
    static CellBonusUI* Create(TableUI& table, common::Pcg32& random, CellBonusTypes type, int bonusCellCount,
                               int putCountBeforeDestroy, const std::string& fontAsset);

    int BonusCellCount() const { return static_cast<int>(bonusCells.size()); }
    bool IsAnyCellCovered() const { return !CoveredCells.empty(); }
    // True for a bonus without marks; false before any path has been examined otherwise.
    bool AreAllCellsCovered() const { return static_cast<int>(CoveredCells.size()) == BonusCellCount(); }
    int ScoreMultiplier() const;

    // Sorts the marks into covered and missed by the cells of the path's pipes.
    void RefreshCoveredCells(std::span<const engine::Ref<pieces::PipeUI>> pipesOnPath);
    // Every mark back to its normal colour; both lists emptied.
    void ResetColorsToNormal();
    // While a path covers some mark: covered marks shimmer in the covered colours, the others in
    // the missed colours, twice a second.
    void VaryColorIfNeeded();

    bool ContainsCell(common::Cell cell) const;
    // The mark's node, taken out of the bonus (the caller owns it now); null when there is none.
    engine::Node* RemoveMarkFrom(common::Cell cell);
    // The marked cells, in the order the marks were made.
    void GetCells(std::vector<common::Cell>& cells) const;

    // The length of the shortest loop round the bounding box of the first `count` cells, with an
    // allowance for more than three marks; 1 for a single cell.
    static int GetCellSumDistance(std::span<const common::Cell> cells, int count);

    // A still bonus of the kind with one mark in its middle, under `parent`: the picture of the
    // kind in its first-time explanation.
    static CellBonusUI* CreatePreview(engine::Node& parent, CellBonusTypes type,
                                      const std::string& fontAsset);

protected:
    static void GenerateRandomCells(TableUI& table, common::Pcg32& random, CellBonusUI& bonus,
                                    int bonusCellCount, int desiredLoopLength, const std::string& fontAsset);

private:
    struct Mark {
        common::Cell cell;
        engine::Ref<engine::Graphic> graphic;
    };

    static engine::Graphic* CreateMark(CellBonusUI& bonus, const std::string& fontAsset);
    void RemoveAllMarks();

    std::vector<Mark> bonusCells;
};

} // namespace table
