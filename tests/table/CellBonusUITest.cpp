// The cell bonus as a water flow sees it: where its marks may lie, the loop-length estimate that
// spreads them, and the marks' shimmer while a path covers some of them.

#include "TableFixture.h"

#include "common/ColorMath.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::Cell;
using engine::Ref;
using pieces::PipeTypes;
using table::CellBonusTypes;
using table::CellBonusUI;
using testing_support::TableFixture;

TEST(CellBonus, TheEstimateIsTheLoopRoundTheMarksBoundingBox) {
    struct Case {
        std::vector<Cell> cells;
        int count, estimate;
    };
    for (const Case& c :
         {Case{{{3, 3}}, 1, 1}, Case{{{0, 0}, {2, 2}}, 2, 8}, Case{{{0, 0}, {2, 2}, {9, 9}}, 2, 8},
          Case{{{1, 1}, {4, 1}, {1, 3}}, 3, 10}, Case{{{0, 0}, {2, 0}, {2, 1}, {1, 1}}, 4, 8}})
        EXPECT_EQ(CellBonusUI::GetCellSumDistance(c.cells, c.count), c.estimate) << c.count;
}

TEST(CellBonus, MarksLieOnlyWhereNoBrickIsAndNeverMoreThanThereAreSuchCells) {
    TableFixture f;
    f.Init();
    common::Pcg32 random(1);
    table::TableUI& t = *f.table;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (Cell{x, y} != Cell{2, 5} && Cell{x, y} != Cell{7, 11}) f.Lay(PipeTypes::Brick, {x, y});
    f.Lay(PipeTypes::Vertical, {7, 11}); // a mark may lie under a pipe

    std::vector<Cell> cells;
    CellBonusUI* two = CellBonusUI::Create(t, random, CellBonusTypes::Multiplier10, 2, 35, "");
    two->GetCells(cells);
    std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.y < b.y; });
    EXPECT_EQ(cells, (std::vector<Cell>{{2, 5}, {7, 11}}));
    EXPECT_EQ(two->GetNode().Name(), "Multiplier10");
    EXPECT_EQ(two->ScoreMultiplier(), 10);

    CellBonusUI* four = CellBonusUI::Create(t, random, CellBonusTypes::Life, 4, 35, "");
    EXPECT_EQ(four->BonusCellCount(), 2);
    EXPECT_EQ(
        testing_support::ErrorText([&] { CellBonusUI::Create(t, random, CellBonusTypes::Life, 0, 35, ""); }),
        "ERROR-1083");
}

TEST(CellBonus, MarksShimmerGreenWhenCoveredRedWhenMissedAndGoBackToNormal) {
    TableFixture f;
    f.Init();
    common::Pcg32 random(1);
    CellBonusUI* bonus = CellBonusUI::Create(*f.table, random, CellBonusTypes::Multiplier5, 2, 35, "");
    std::vector<Cell> cells;
    bonus->GetCells(cells);
    pieces::PipeUI* pipe = f.Lay(PipeTypes::Vertical, cells[0]);
    const std::vector<Ref<pieces::PipeUI>> path{pipe};
    bonus->RefreshCoveredCells(path);
    EXPECT_EQ(bonus->CoveredCells, std::vector<Cell>{cells[0]});
    EXPECT_EQ(bonus->MissedCells, std::vector<Cell>{cells[1]});
    EXPECT_FALSE(bonus->AreAllCellsCovered());

    f.Frames(8); // 1/8 s: a quarter of the way there and back, half way to the second colour
    bonus->VaryColorIfNeeded();
    const pieces::PipeSettings& settings = pieces::PipeSettings::Get();
    const auto mark = [&](size_t i) {
        return bonus->GetNode().Child(i)->GetComponent<engine::Label>()->GetColor();
    };
    EXPECT_EQ(mark(0),
              common::LerpColor(settings.CellBonusColorCovered1, settings.CellBonusColorCovered2, 0.5f));
    EXPECT_EQ(mark(1),
              common::LerpColor(settings.CellBonusColorMissed1, settings.CellBonusColorMissed2, 0.5f));

    bonus->ResetColorsToNormal();
    EXPECT_EQ(mark(0), settings.CellBonusColorNormal);
    EXPECT_TRUE(bonus->CoveredCells.empty());

    // A coin taken off the bonus: its mark's node is the caller's now.
    const engine::Node* taken = bonus->RemoveMarkFrom(cells[1]);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(bonus->ContainsCell(cells[1]));
    EXPECT_EQ(bonus->BonusCellCount(), 1);
    EXPECT_EQ(bonus->RemoveMarkFrom(cells[1]), nullptr);
}
