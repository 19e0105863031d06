// The table's grid and layers: sizing, the start of a game, the floor and picture layers, cells and
// screen positions, the title.

#include "TableFixture.h"

#include "common/ExtensionMethods.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <set>

using common::Cell;
using engine::LogLevel;
using engine::Vec2;
using pieces::PipeTypes;
using table::PictureLocationModes;
using table::TableUI;
using testing_support::TableFixture;

namespace {

// Counts by each child's own active flag, so tiles that are kept but hidden are left out.
// ChildCount would include them, and the reuse test below needs the two numbers apart.
int ShownCount(const engine::Node& layer) {
    int n = 0;
    for (size_t i = 0; i < layer.ChildCount(); ++i)
        n += layer.Child(i)->ActiveSelf();
    return n;
}

// How many cells of the table pass the test.
template <class Test> int CountCells(const TableUI& table, Test test) {
    // The result of the test is added as 0 or 1, so the callable has to return a bool.
    int n = 0;
    for (int y = 0; y < table.Height(); ++y)
        for (int x = 0; x < table.Width(); ++x)
            n += test(Cell{x, y});
    return n;
}
// Counts the pieces laid on cells, shown or not: a piece still under its floor tile is inactive
// but counts here.
int PicturePieceCount(const TableUI& table) {
    return CountCells(table, [&](Cell c) { return table.GetPicturePiece(c) != nullptr; });
}
// Counts the cells that still own a tile. A kicked tile leaves the grid, so its cell drops out of
// the count.
int FloorTileCount(const TableUI& table) {
    return CountCells(table, [&](Cell c) { return table.GetFloor(c) != nullptr; });
}

} // namespace

TEST(TableSize, AboutAHundredAndFiftyFiveSquareCellsInTheShapeOfTheArea) {
    struct Case {
        Vec2 area;
        int width, height;
        float cell;
    };
    // The side of a cell is the area's height over the number of rows: 1000 / 9, 1500 / 16 = 93.75
    // and 1000 / 14. The three grids hold 153, 160 and 154 cells.
    for (const Case& c : {Case{{1760, 1000}, 17, 9, 1000.0f / 9}, Case{{920, 1500}, 10, 16, 93.75f},
                          Case{{840, 1000}, 11, 14, 1000.0f / 14}}) {
        const TableUI::Dimensions d = TableUI::CalculateTableDimensions(c.area.x, c.area.y);
        EXPECT_EQ(d.Width, c.width) << c.area.x;
        EXPECT_EQ(d.Height, c.height) << c.area.x;
        EXPECT_FLOAT_EQ(d.CellSize.x, c.cell);
        EXPECT_FLOAT_EQ(d.CellSize.y, c.cell);
    }
    // A play screen narrower than the rail's share still gets a cell.
    EXPECT_EQ(TableUI::CalculateTableDimensions(-40, 1000).Width, 1);
}

TEST(TableLayout, OnEveryScreenShapeTheRailShowsBesideTheFrameAndTheCellsFillTheInnerArea) {
    // Screens in layout units, as the canvas scales them.
    for (const Vec2 screen : {Vec2{1080, 2340}, Vec2{1080, 1920}, Vec2{1440, 1920}, Vec2{1920, 1920},
                              Vec2{1920, 1440}, Vec2{1920, 1200}, Vec2{1920, 1080}, Vec2{2520, 1080}}) {
        // Each screen gets a fixture of its own, so no layout carries over from the shape before.
        TableFixture f(screen);
        f.Init();
        const TableUI& t = *f.table;
        const engine::Rect frame = t.OuterFrame->ScreenRect();
        // Added to the messages below, since the same checks run for eight screens and a bare
        // number would not tell which one failed.
        const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        // The rail needs its minimum width on both sides of the frame. The hundredth of a unit
        // absorbs float rounding.
        EXPECT_GE(frame.xMin(), TableUI::MIN_SIDE_RAIL_UNITS - 0.01f) << shape;
        EXPECT_LE(frame.xMax(), screen.x - TableUI::MIN_SIDE_RAIL_UNITS + 0.01f) << shape;
        EXPECT_GT(frame.yMin(), 0) << shape;
        EXPECT_LT(frame.yMax(), screen.y) << shape;
        // The cells centred in the inner area, touching it on two opposite sides at least.
        const engine::Rect inner = t.Inner->ScreenRect();
        // TableContentAbsRect runs between the centres of the outermost cells, so half a cell is
        // added on each side to reach their edges. Ten columns of 93.75 span 843.75 between
        // centres and 937.5 in full.
        const engine::Rect cells = engine::Rect::FromMinMax(t.TableContentAbsRect.Min() - t.CellSize * 0.5f,
                                                            t.TableContentAbsRect.Max() + t.CellSize * 0.5f);
        EXPECT_FLOAT_EQ(cells.width, static_cast<float>(t.Width()) * t.CellSize.x) << shape;
        EXPECT_FLOAT_EQ(cells.height, static_cast<float>(t.Height()) * t.CellSize.y) << shape;
        // Equal margins left and right, then below and above, are what centred means here; the
        // size of the margin is left open.
        EXPECT_NEAR(cells.xMin() - inner.xMin(), inner.xMax() - cells.xMax(), 0.01f) << shape;
        EXPECT_NEAR(cells.yMin() - inner.yMin(), inner.yMax() - cells.yMax(), 0.01f) << shape;
        // The cells are square, so they can seldom fill both directions. One direction has to
        // match the inner area, and the other may leave a margin.
        EXPECT_TRUE(std::abs(cells.width - inner.width) < 0.01f ||
                    std::abs(cells.height - inner.height) < 0.01f)
            << shape;
    }
}

TEST(TableInit, SizesLaysOutAndLogsTheStart) {
    TableFixture f;
    f.Init();
    TableUI& t = *f.table;
    EXPECT_EQ(t.Width(), 10);
    EXPECT_EQ(t.Height(), 16);
    EXPECT_EQ(t.CellSize, (Vec2{93.75f, 93.75f}));
    // The free count is the cells less the picture and the bricks: 160 - 12 - 0 = 148. The sizes
    // in the line are rounded to one decimal, so 93.75 reads 93.8.
    EXPECT_TRUE(f.log.Contains(LogLevel::Info,
                               "Table #2 inited: 10x16=160  PictureSize: 4x3=12  Bricks: 0  Free: 148 "
                               "  CellSize(local): (93.8, 93.8). Good luck!"));
    // The content runs from the centre of cell (0, 0) to the centre of the last cell, and the
    // table is exactly as wide as its cells and the inner area's insets.
    EXPECT_FLOAT_EQ(t.TableContentAbsRect.width, 9 * 93.75f);
    // Sixteen rows have fifteen gaps between their centres, hence 15 and not 16 cell heights.
    EXPECT_FLOAT_EQ(t.TableContentAbsRect.height, 15 * 93.75f);
    EXPECT_FLOAT_EQ(t.GetNode().Size().x, 10 * 93.75f + 2 * content::TABLE_INSET_UNITS);
    EXPECT_EQ(t.PutCounter(), 0);
    EXPECT_EQ(f.driver->backButtonRefreshes, 1);
    EXPECT_EQ(FloorTileCount(t), 160);
    EXPECT_EQ(t.LevelText->Text(), "Level 2");
    ASSERT_TRUE(t.GetPlayerPipeAssembly(0));
    // The fixture seats one player unless told otherwise, so the second place stays empty.
    EXPECT_FALSE(t.GetPlayerPipeAssembly(1));
}

TEST(TableInit, ASecondGameOfTheSameSizeReusesTheFloorTilesAndAnotherSizeMakesMore) {
    TableFixture f;
    f.Init();
    engine::Node& floor = *f.table->FloorLayer;
    // Kept to compare addresses after the second Init: the same pointer means the tile was reused,
    // not made again with equal contents.
    const engine::Node* first = floor.Child(0);
    f.Init();
    EXPECT_EQ(floor.ChildCount(), 160u);
    EXPECT_EQ(floor.Child(0), first);

    // A narrower play screen: fewer columns, the surplus tiles hidden and kept.
    f.table->PlayScreen->SetSizeDelta({-300, 0});
    // The table is measured again from the play screen on each Init, so the narrower size takes
    // effect only here.
    f.Init();
    const int cells = f.table->Width() * f.table->Height();
    // Guards the checks that follow: with the cell count still at 160 they would pass without
    // testing a change of size.
    EXPECT_NE(cells, 160);
    EXPECT_EQ(ShownCount(floor), cells);
    // The layer grows when more tiles are needed but does not shrink, so it holds the larger of
    // the two counts.
    EXPECT_EQ(floor.ChildCount(), std::max<size_t>(160, static_cast<size_t>(cells)));
}

TEST(TableCells, ScreenPositionsMapToTheNearestCellWithHalvesToEven) {
    TableFixture f;
    f.Init();
    const TableUI& t = *f.table;
    // The lower left corner of the content rectangle is the centre of cell (0, 0), so whole
    // offsets from it land on cell centres.
    const Vec2 origin = t.TableContentAbsRect.Min();
    const float cell = t.CellSize.x;
    struct Case {
        Vec2 offsetInCells;
        Cell cell;
        Cell aligned;
    };
    // Halves go to the even neighbour: 2.5 gives 2, while 3.5 gives 4 and 1.5 gives 2. The cell
    // itself is not limited to the table, so (-7, 40) comes back as it is; the aligned position is
    // clamped to the 10 x 16 grid, giving (0, 15). Likewise (9.6, -0.6) rounds to (10, -1) and
    // aligns to (9, 0).
    for (const Case& c : {Case{{0, 0}, {0, 0}, {0, 0}}, Case{{2.5f, 3.5f}, {2, 4}, {2, 4}},
                          Case{{1.5f, 0.49f}, {2, 0}, {2, 0}}, Case{{-7, 40}, {-7, 40}, {0, 15}},
                          Case{{9.6f, -0.6f}, {10, -1}, {9, 0}}}) {
        const Vec2 p = origin + c.offsetInCells * cell;
        EXPECT_EQ(t.GetCellAtScreenPosition(p), c.cell) << c.offsetInCells.x << "," << c.offsetInCells.y;
        const Vec2 aligned = t.GetAlignedScreenPositionToCell(p);
        EXPECT_FLOAT_EQ(aligned.x, origin.x + static_cast<float>(c.aligned.x) * cell);
        EXPECT_FLOAT_EQ(aligned.y, origin.y + static_cast<float>(c.aligned.y) * cell);
    }
    EXPECT_TRUE(t.IsWithinTable(Cell{9, 15}));
    EXPECT_FALSE(t.IsWithinTable(Cell{10, 0}));
    // An empty optional counts as outside, so callers can pass a cell they may not have without
    // checking it first.
    EXPECT_FALSE(t.IsWithinTable(std::optional<Cell>()));
}

TEST(TableCells, APipeHidesTheFloorAndThePictureShowsOnlyWhereNeitherRemains) {
    TableFixture f;
    f.Init();
    f.InstallPicture();
    TableUI& t = *f.table;
    const Cell inPicture = t.RevealedPictureLocation()->position;
    // Both pointers are read once and followed through the test, which works because a pipe only
    // deactivates the tile and does not take it out of the grid.
    engine::Image* floor = t.GetFloor(inPicture);
    engine::RawImage* picture = t.GetPicturePiece(inPicture);
    ASSERT_TRUE(floor && picture);
    EXPECT_TRUE(floor->GetNode().ActiveSelf());
    EXPECT_FALSE(picture->GetNode().ActiveSelf());
    EXPECT_EQ(floor->Sprite(), content::FLOOR_ABOVE_PICTURE_SPRITE);

    pieces::PipeUI* pipe = f.Lay(PipeTypes::Vertical, inPicture);
    EXPECT_FALSE(floor->GetNode().ActiveSelf());
    EXPECT_TRUE(pipe->GetNode().ActiveSelf());
    t.DestroyPipeOnCell(inPicture);
    EXPECT_TRUE(floor->GetNode().ActiveSelf());

    // Unlike laying a pipe, a kick removes the tile from its cell: GetFloor gives null afterwards,
    // and with no pipe there either the picture piece becomes active.
    t.KickFloorFromCell(inPicture, 0);
    EXPECT_FALSE(t.GetFloor(inPicture));
    EXPECT_TRUE(picture->GetNode().ActiveSelf());
}

TEST(TableFloor, TheFirstStationHasThePlainFloorColourOthersATintTowardsGray) {
    TableFixture f;
    f.station.ID = 1;
    f.Init();
    const engine::Color plain = f.station.FloorColor;
    for (int x = 0; x < f.table->Width(); ++x)
        EXPECT_EQ(f.table->GetFloor({x, 3})->GetColor(), plain);

    f.station.ID = 2;
    f.Init();
    std::set<float> reds;
    for (int x = 0; x < f.table->Width(); ++x) {
        const engine::Color c = f.table->GetFloor({x, 3})->GetColor();
        // Up to 30 % of the way from 0.8 to 0.5.
        EXPECT_LE(c.r, 0.8f);
        // The darkest red allowed is 0.8 - 0.3 * 0.3 = 0.71, where the second 0.3 is the distance
        // from 0.8 to 0.5. The last term allows for float rounding.
        EXPECT_GT(c.r, 0.8f - 0.3f * 0.3f - 1e-6f);
        reds.insert(c.r);
    }
    // The set merges equal values, so more than five reds among ten tiles shows that the tint is
    // chosen tile by tile and not once for the floor.
    EXPECT_GT(reds.size(), 5u);
}

TEST(TableFloor, OrderModeArrangesTheScenesSetInSquaresCountedFromTheTop) {
    TableFixture f;
    f.station.FloorSprite.clear(); // the scene's four pictures stay
    f.station.CoinCount = 3;       // no picture yet, so no tile above it
    // Set before Init, which is where the tiles get their sprites.
    f.table->FloorMode = table::FloorTileModes::Order;
    f.Init();
    // Index (x mod 2) + 2 ((Height - y) mod 2) with Height 16.
    EXPECT_EQ(f.table->GetFloor({0, 0})->Sprite(), content::FLOOR_SPRITES[0]);
    EXPECT_EQ(f.table->GetFloor({1, 0})->Sprite(), content::FLOOR_SPRITES[1]);
    // For (0, 1) the index is 0 + 2 * (15 mod 2) = 2. For (1, 15) below it is 1 + 2 * (1 mod 2) =
    // 3, and in row 0 the second term is 2 * (16 mod 2) = 0.
    EXPECT_EQ(f.table->GetFloor({0, 1})->Sprite(), content::FLOOR_SPRITES[2]);
    EXPECT_EQ(f.table->GetFloor({1, 15})->Sprite(), content::FLOOR_SPRITES[3]);
}

TEST(TablePicture, CentredOrRandomlyPlacedAndInstalledInRandomOrderWithinAboutSixTenthsOfASecond) {
    TableFixture f;
    f.station.PictureSize = {6, 4};
    f.Init();
    TableUI& t = *f.table;
    const table::CellRect random = *t.RevealedPictureLocation();
    EXPECT_EQ(random.size, (Cell{6, 4}));
    // The far corner is the position plus the size less one cell on each axis. With both corners
    // inside, the whole rectangle is.
    EXPECT_TRUE(t.IsWithinTable(random.position) &&
                t.IsWithinTable(random.position + random.size - Cell{1, 1}));

    t.RevealPictureLocation(PictureLocationModes::Center);
    const table::CellRect centre = *t.RevealedPictureLocation();
    // Half of the space left over on each axis: (10 - 6) / 2 = 2 and (16 - 4) / 2 = 6.
    EXPECT_EQ(centre.position, (Cell{2, 6}));
    EXPECT_TRUE(f.Played("PictureReveal"));
    // One piece a frame at least, all 24 by 0.6 s.
    EXPECT_EQ(PicturePieceCount(t), 1);
    // One piece is laid by the call itself and one in each of these five frames, which makes six.
    f.Frames(5);
    EXPECT_EQ(PicturePieceCount(t), 6);
    f.Seconds(0.6);
    ASSERT_EQ(PicturePieceCount(t), 24);

    // Each piece shows its own part of the picture; the first laid is not the corner.
    const engine::RawImage* corner = t.GetPicturePiece(centre.position + Cell{5, 3});
    EXPECT_EQ(corner->Art(), f.station.Picture);
    // The piece at offset (5, 3) of a 6 x 4 picture starts at 5/6 across and 3/4 up and covers 1/6
    // by 1/4 of the art.
    EXPECT_FLOAT_EQ(corner->UVRect().x, 5.0f / 6);
    EXPECT_FLOAT_EQ(corner->UVRect().y, 3.0f / 4);
    EXPECT_FLOAT_EQ(corner->UVRect().width, 1.0f / 6);
    EXPECT_FLOAT_EQ(corner->UVRect().height, 1.0f / 4);
    // Init had already begun placing the picture once before it was centred, yet the layer holds
    // no nodes beyond the 24 in use.
    EXPECT_EQ(t.PictureLayer->ChildCount(), 24u);
}

TEST(TablePicture, PlacingItAgainBringsBackEveryFloorTile) {
    TableFixture f;
    f.Init();
    f.InstallPicture();
    TableUI& t = *f.table;
    const Cell at = t.RevealedPictureLocation()->position;
    t.KickFloorFromCell(at, 0);
    t.KickFloorFromCell(at + Cell{1, 0}, 0);
    // Two of the 160 tiles were kicked out. Both cells lie in the picture, which is four wide.
    EXPECT_EQ(FloorTileCount(t), 158);

    t.RevealPictureLocation(PictureLocationModes::Center);
    EXPECT_EQ(FloorTileCount(t), 160);
    // Placing only starts the laying, which takes several frames, so the fixture has to finish it
    // before the pieces are counted.
    f.InstallPicture();
    EXPECT_EQ(PicturePieceCount(t), 12);
    // A 4 x 3 picture leaves 6 columns and 13 rows over; half of each, rounded down, is (3, 6).
    EXPECT_EQ(t.RevealedPictureLocation()->position, (Cell{3, 6}));
    EXPECT_EQ(ShownCount(*t.PictureLayer), 0); // all under floor tiles again
}

TEST(TablePicture, ShrinksToFitWithItsLogLineAndFailsOnlyWhenNothingFits) {
    TableFixture f;
    f.station.PictureSize = {12, 8};
    f.Init(); // 10 x 16
    // Both sides give up the same number of cells: two less than 12 fits the ten columns, and two
    // less than 8 leaves 6.
    EXPECT_EQ(f.table->RevealedPictureLocation()->size, (Cell{10, 6}));
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "Picture size shrinked from (12, 8) to (10, 6)"));

    // A station without a picture is no error: Init goes through with a warning, and the picture's
    // location stays empty.
    f.station.Picture.clear();
    f.Init();
    EXPECT_FALSE(f.table->RevealedPictureLocation());
    EXPECT_TRUE(
        f.log.Contains(LogLevel::Warning, "RevealPictureLocation(): station's Picture or its size is null"));

    // A play screen too narrow for the rail gets one cell, and a 3 x 2 picture has no size that fits.
    f.station.Picture = "pictures/Test.svg";
    f.station.PictureSize = {3, 2};
    f.table->PlayScreen->SetSizeDelta({-1000, 0});
    // Fitting a width of 3 into one column takes two cells from each side, which leaves a height
    // of zero. This case stops Init with an error, unlike the absent picture above.
    EXPECT_EQ(testing_support::ErrorText([&] { f.Init(); }), "ERROR-5406");
}

TEST(TableTitle, ShowsTheLevelOutsideTheTutorialAndTheTutorialEndsInANormalGame) {
    TableFixture f;
    f.station.ID = 1;
    f.Init(); // a table without a tutorial ends it as soon as it begins
    TableUI& t = *f.table;
    EXPECT_FALSE(t.IsTutorialMode);
    EXPECT_EQ(t.LevelText->Text(), "Level 1");
    EXPECT_EQ(t.RevealedPictureLocation()->position, (Cell{3, 6}));
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0));

    // The flag is set by hand because Init has already ended the tutorial. Setting it does not
    // touch the label, so RefreshTitle has to follow.
    t.IsTutorialMode = true;
    t.RefreshTitle();
    EXPECT_EQ(t.LevelText->Text(), "") << "no title during the tutorial";
}

TEST(TableLayout, ANewScreenSizeLaysTheSameCellsOutAgainShortlyAfter) {
    TableFixture f;
    f.Init();
    TableUI& t = *f.table;
    const float before = t.TableContentAbsRect.x;
    f.scene.SetScreenSize({1280, 1920});
    // The scaler's reference size changes together with the screen, so the scale stays the same
    // and the cells keep their 93.75 units.
    f.canvas->GetComponent<engine::CanvasScaler>()->Configure({1280, 1920}, 0);
    f.Frames(3);
    EXPECT_EQ(t.Width(), 10);
    // The screen is 200 units wider and the table stays centred, so its left edge moves by half of
    // that.
    EXPECT_FLOAT_EQ(t.TableContentAbsRect.x, before + 100);
    EXPECT_FLOAT_EQ(t.TableContentAbsRect.width, 9 * 93.75f);

    // Hidden before the new layout came (its delayed call stops with it), it lays out when shown.
    f.scene.SetScreenSize({1080, 1920});
    f.canvas->GetComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 0);
    // One frame is enough for the change to be noticed but not for the delayed layout to run, so
    // hiding the screen next catches it pending.
    f.Frames(1);
    t.PlayScreen->SetActive(false);
    f.Frames(2);
    t.PlayScreen->SetActive(true);
    f.Frames(3);
    EXPECT_FLOAT_EQ(t.TableContentAbsRect.x, before);

    // A new game stops every routine of the last one, a pending layout among them; the next
    // change is laid out all the same.
    f.scene.SetScreenSize({1280, 1920});
    f.canvas->GetComponent<engine::CanvasScaler>()->Configure({1280, 1920}, 0);
    f.Frames(1);
    f.Init();
    const engine::Rect newGame = t.TableContentAbsRect;
    f.scene.SetScreenSize({1080, 1920});
    f.canvas->GetComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 0);
    f.Frames(3);
    // Shows that the layout really ran after the new game. The comparison after it checks that the
    // stored rectangle agrees with where the content node is now.
    EXPECT_NE(t.TableContentAbsRect, newGame);
    EXPECT_EQ(t.TableContentAbsRect, common::ToWorldRect(*t.TableContent))
        << "the cells found where they are";
}
