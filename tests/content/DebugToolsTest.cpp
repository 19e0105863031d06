// The debug graphics over the table: each locked cell marked with the number of the running flow
// that holds it, and the picture's place outlined along the cells' edges.

#include "content/developer/DebugTools.h"
#include "engine/ui/Label.h"
#include "table/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using common::Cell;
using pieces::PipeTypes;

struct DebugToolsTest : ::testing::Test {
    testing_support::TableFixture f;
    table::TableUI& t = *f.table;
    engine::Node* graphics = nullptr;

    DebugToolsTest() {
        f.Init();
        graphics = t.TableContent->AddChild("DebugGraphics");
        graphics->SetAnchors({0, 0}, {0, 0});
        graphics->SetSizeDelta({0, 0});
        graphics->AddComponent<content::TableDebugGraphics>(t);
    }
    // The shown lock marks: their cells and texts.
    std::vector<std::pair<Cell, std::string>> Marks() const {
        std::vector<std::pair<Cell, std::string>> found;
        const engine::Node& marks = *graphics->FindChild("Marks");
        for (size_t i = 0; i < marks.ChildCount(); ++i)
            if (const engine::Node& mark = *marks.Child(i); mark.ActiveSelf())
                found.emplace_back(t.GetCellAtScreenPosition(mark.Position()),
                                   mark.Child(0)->GetComponent<engine::Label>()->Text());
        return found;
    }
};

TEST_F(DebugToolsTest, EachLockShowsItsFlowsNumberAndThePicturesPlaceIsOutlined) {
    f.InstallPicture();
    f.Frames(1);
    EXPECT_TRUE(Marks().empty());

    // Two square loops closed by one put each: two flows, the older one 1.
    for (const Cell at : {Cell{0, 0}, Cell{6, 12}})
        ASSERT_EQ(f.PutCells({{PipeTypes::UpRight, {0, 0}},
                              {PipeTypes::UpLeft, {1, 0}},
                              {PipeTypes::DownLeft, {1, 1}},
                              {PipeTypes::DownRight, {0, 1}}},
                             at),
                  table::PutResults::SuccessCreatedWaterflow);
    ASSERT_EQ(t.Waterflows().size(), 2u);
    f.Frames(1);
    // In the table's rows from the bottom.
    const std::vector<std::pair<Cell, std::string>> expected{{{0, 0}, "1"},  {{1, 0}, "1"},  {{0, 1}, "1"},
                                                             {{1, 1}, "1"},  {{6, 12}, "2"}, {{7, 12}, "2"},
                                                             {{6, 13}, "2"}, {{7, 13}, "2"}};
    EXPECT_EQ(Marks(), expected);

    // The outline's left bar runs along the left edge of the picture's first column.
    const common::CellRect place = *t.RevealedPictureLocation();
    const engine::Node& left = *graphics->FindChild("OutlineLeft");
    ASSERT_TRUE(left.ActiveSelf());
    const float edge = t.PipeLayer->LocalToScreen(t.GetLocalPositionOfCell(place.position)).x -
                       t.ShownCellSize().x * t.LocalToWorldFactor() / 2;
    EXPECT_NEAR(left.Position().x, edge, 0.5f);

    // The water run, the locks go with it.
    for (int i = 0; i < 2000 && !t.Waterflows().empty(); ++i)
        f.Frames(1);
    f.Frames(1);
    EXPECT_TRUE(Marks().empty());
}

} // namespace
