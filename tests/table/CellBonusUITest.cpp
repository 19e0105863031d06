// The model's cell bonus as it shows: a mark on each of its cells, their shimmer while a path
// covers some of them, and a coin's mark handed to whoever lets it fall.

#include "TableFixture.h"

#include "common/ColorMath.h"

#include <gtest/gtest.h>

using common::Cell;
using table::CellBonusTypes;
using table::CellBonusUI;
using testing_support::TableFixture;

TEST(CellBonus, MarksShimmerGreenWhenCoveredRedWhenMissedAndGoBackToNormal) {
    TableFixture f;
    f.Init();
    table::TableModel model = f.table->Model();
    ASSERT_TRUE(model.BearCellBonus({CellBonusTypes::Multiplier5, 2, 0, 35}));
    CellBonusUI* bonus = CellBonusUI::Create(*f.table, *model.CurrentCellBonus(), "");
    const std::vector<Cell> cells = model.CurrentCellBonus()->Cells;
    EXPECT_EQ(bonus->GetNode().Name(), "Multiplier5");
    EXPECT_EQ(bonus->GetNode().Child(1)->LocalPosition(), f.table->GetLocalPositionOfCell(cells[1]));
    const Cell path[] = {cells[0]};
    model.CoverCellBonus(path);

    f.Frames(8); // 1/8 s: a quarter of the way there and back, half way to the second colour
    bonus->VaryColorIfNeeded(*model.CurrentCellBonus());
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

    // A coin taken off the bonus: its mark's node is the caller's now.
    const engine::Node* taken = bonus->RemoveMarkFrom(cells[1]);
    ASSERT_TRUE(taken);
    std::vector<Cell> shown;
    bonus->GetCells(shown);
    EXPECT_EQ(shown, std::vector<Cell>{cells[0]});
    EXPECT_EQ(bonus->BonusCellCount(), 1);
    EXPECT_EQ(bonus->RemoveMarkFrom(cells[1]), nullptr);
}
