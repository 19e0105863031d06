// Pipe cells: their settings, pictures, colours, transparency, turns and water fills.

#include "pieces/PipeUI.h"

#include "PieceScene.h"
#include "support/ErrorText.h"
#include "support/LogCapture.h"
#include "support/MeshCoverage.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

using namespace pieces;
using common::Cell;
using engine::Color;
using engine::FillMethod;
using engine::FillOrigin;
using engine::ImageType;
using engine::Vec2;
using testing_support::MeshCovers;
using P = PipeTypes;

namespace {

// Checks single cells, from the settings that supply their pictures and colours to the water drawn
// inside them. A cell is a node with the main picture and a child node with the water, and the
// tests read both images after each change. Kind, overwriter flag and station colours decide the
// look when the cell is made; refreshes, turns and fill amounts then alter it. For half-filled
// pipes the water's mesh is built too, so that the chosen fill settings are proved by the area
// they cover.
struct PipeUITest : ::testing::Test, testing_support::PieceScene {
    PipeUI* Make(P kind, bool overwriter = false, Cell at = {0, 0}) {
        return PipeUI::Create(*table, colors, kind, overwriter, at.x, at.y, {100, 100});
    }
    // Water that must not be seen has its node switched off, so this is asked separately from the
    // fill amount.
    static bool WaterShown(const PipeUI& pipe) { return pipe.WaterImage->GetNode().ActiveSelf(); }
};

// A plain TEST, because the fixture's scene already has settings of its own and the first one
// added here has to be the one that registers.
TEST(PipeSettings, OneRegistersAndASecondFailsWithERROR4579) {
    testing_support::LogCapture log;
    engine::Scene scene;
    auto* first = scene.Root().AddChild("First")->AddComponent<PipeSettings>();
    EXPECT_EQ(PipeSettings::The, first);
    scene.Root().AddChild("Second")->AddComponent<PipeSettings>();
    // The second component is reported in the log and the call still returns. The first one stays
    // registered.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR-4579"));
    EXPECT_EQ(PipeSettings::The, first);

    // Destroying the registered settings empties the shared pointer, which lets a later component
    // take the place.
    first->GetNode().Destroy();
    EXPECT_FALSE(PipeSettings::The);
    auto* third = scene.Root().AddChild("Third")->AddComponent<PipeSettings>();
    EXPECT_EQ(PipeSettings::The, third);
}

TEST(PipeSettings, EachKindHasItsOwnPicturesAndOtherValuesNone) {
    engine::Scene scene;
    auto* s = scene.Root().AddChild("Settings")->AddComponent<PipeSettings>();
    content::AssignPieceArt(*s);
    // Up is a single opening and Razor | Bomb joins two kinds; neither is a kind with pictures,
    // and both give an empty name instead of an error.
    const struct {
        P kind;
        std::string main, water;
    } cases[] = {
        {P::Vertical, s->PipeVertical, s->WaterVertical},
        {P::Horizontal, s->PipeHorizontal, s->WaterHorizontal},
        {P::DownRight, s->PipeDownRight, s->WaterDownRight},
        {P::DownLeft, s->PipeDownLeft, s->WaterDownLeft},
        {P::UpLeft, s->PipeUpLeft, s->WaterUpLeft},
        {P::UpRight, s->PipeUpRight, s->WaterUpRight},
        {P::Razor, s->Razor, ""},
        {P::Recycler, s->Recycler, ""},
        {P::Brick, s->Brick, ""},
        {P::Bomb, s->Bomb, ""},
        {P::None, "", ""},
        {P::Up, "", ""},
        {P::Razor | P::Bomb, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PipeTypeText(c.kind));
        EXPECT_EQ(s->GetSprite(c.kind), c.main);
        EXPECT_EQ(s->GetWaterSprite(c.kind), c.water);
    }
    EXPECT_EQ(s->GetSprite(P::DownLeft), "art/PipeDownLeft.svg"); // the fields are not all alike
}

TEST_F(PipeUITest, CreateMakesTheCellWithItsWaterStretchedAboveIt) {
    // An oblong cell and a negative row show mixed-up axes or signs: 2 x 80 = 160 and -1 x 60 =
    // -60.
    PipeUI* pipe = PipeUI::Create(*table, colors, P::UpLeft, false, 2, -1, {80, 60});
    const engine::Node& node = pipe->GetNode();
    EXPECT_EQ(node.Name(), "PipeUI");
    EXPECT_EQ(node.Size(), (Vec2{80, 60}));
    EXPECT_EQ(node.LocalPosition(), (Vec2{160, -60}));
    EXPECT_EQ(pipe->Cell(), (Cell{2, -1}));
    EXPECT_EQ(pipe->Type(), P::UpLeft);
    // The main image sits on the cell's own node, so switching off the water child leaves the cell
    // visible.
    EXPECT_EQ(pipe->MainImage.Get(), node.GetComponent<engine::Image>());
    EXPECT_EQ(pipe->MainImage->Sprite(), settings->PipeUpLeft);
    EXPECT_FALSE(pipe->MainImage->RaycastTarget());

    const engine::Node& water = pipe->WaterImage->GetNode();
    EXPECT_EQ(water.Name(), "WaterImage");
    EXPECT_EQ(water.Parent(), &node);
    EXPECT_EQ(water.ScreenRect(), node.ScreenRect());
    EXPECT_FALSE(pipe->WaterImage->RaycastTarget());
    EXPECT_EQ(pipe->WaterImage->Sprite(), settings->WaterUpLeft);
    // a pipe in a piece is full of water, drawn whole, in the station's water colour
    EXPECT_TRUE(WaterShown(*pipe));
    EXPECT_EQ(pipe->GetWaterFillAmount(), 1);
    EXPECT_EQ(pipe->WaterImage->GetType(), ImageType::Simple);
    EXPECT_EQ(pipe->WaterColor(), colors.WaterColor);
}

TEST_F(PipeUITest, MainColourFollowsTheKindAndOverwritersAreAlwaysTheOverwriterColour) {
    // The colours are set before the table of cases is built, because the table copies them. They
    // differ from one another, so a colour taken from the wrong place shows.
    colors.PipeColor = {0.1f, 0.2f, 0.3f, 1};
    colors.BrickColor = {0.4f, 0.5f, 0.6f, 1};
    settings->BombColor = {0.7f, 0.7f, 0.7f, 1};
    const struct {
        P kind;
        bool overwriter;
        Color color;
        bool water;
    } cases[] = {
        {P::Vertical, false, colors.PipeColor, true},
        {P::DownLeft, false, colors.PipeColor, true},
        {P::Razor, false, settings->RazorColor, false},
        {P::Recycler, false, settings->RecyclerColor, false},
        {P::Brick, false, colors.BrickColor, false},
        {P::Bomb, false, settings->BombColor, false},
        {P::Horizontal, true, settings->OverwriterColor, true},
        {P::Bomb, true, settings->OverwriterColor, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PipeTypeText(c.kind) + (c.overwriter ? " overwriter" : ""));
        PipeUI* pipe = Make(c.kind, c.overwriter);
        EXPECT_EQ(pipe->MainImage->GetColor(), c.color);
        EXPECT_EQ(WaterShown(*pipe), c.water);
        // A brick is no pipe, but it does not belong to this group either.
        EXPECT_EQ(pipe->IsRazorOrRecyclerOrBomb(),
                  c.kind == P::Razor || c.kind == P::Recycler || c.kind == P::Bomb);
        EXPECT_NE(pipe->IsNotRazorNorRecyclerNorBomb(), pipe->IsRazorOrRecyclerOrBomb());
    }
    // put on the table, an overwriter pipe loses its flag and takes the station's colour
    PipeUI* overwriter = Make(P::Vertical, true);
    // RefreshMainColor goes by the flag, so the flag has to be cleared first; otherwise the cell
    // would keep the overwriter colour.
    overwriter->IsOverwriter = false;
    overwriter->RefreshMainColor(colors);
    EXPECT_EQ(overwriter->MainImage->GetColor(), colors.PipeColor);
}

TEST_F(PipeUITest, AKindThatIsNeitherPipeNorSpecialFailsWithERROR1007AndItsName) {
    using testing_support::ErrorText;
    // The kind's text follows the error number without a space.
    EXPECT_EQ(ErrorText([&] { Make(P::None); }), "ERROR-1007None");
    EXPECT_EQ(ErrorText([&] { Make(P::Up); }), "ERROR-1007Up");
    // Two kinds joined have no name, so the text is 1007 followed by the value 80.
    EXPECT_EQ(ErrorText([&] { Make(P::Razor | P::Brick); }), "ERROR-100780");
}

TEST_F(PipeUITest, AlphaMultipliesTheMainAlphaReplacesTheWaterAlphaAndARefreshUndoesIt) {
    // Both alphas are below 1, so that multiplying and replacing give different results.
    colors.PipeColor = {0, 0.85f, 0, 0.7f};
    colors.WaterColor = {1, 1, 0, 0.9f};
    PipeUI* pipe = Make(P::Vertical);
    pipe->SetAlpha(0.5f);
    // The main picture keeps its own transparency as a factor: 0.7 x 0.5 = 0.35. The water below
    // gets 0.5 itself and not 0.9 x 0.5 = 0.45.
    EXPECT_FLOAT_EQ(pipe->MainImage->GetColor().a, 0.35f);
    EXPECT_EQ(pipe->MainImage->GetColor().WithAlpha(1), colors.PipeColor.WithAlpha(1));
    EXPECT_EQ(pipe->WaterColor(), colors.WaterColor.WithAlpha(0.5f));

    pipe->SetAlpha(3);
    EXPECT_EQ(pipe->Alpha(), 1);
    pipe->SetAlpha(0.25f);
    // The refresh writes the station's colour as it is, so alpha returns to 0.7 and the factor
    // 0.25 is gone from the picture.
    pipe->RefreshMainColor(colors);
    EXPECT_EQ(pipe->MainImage->GetColor(), colors.PipeColor);
}

TEST_F(PipeUITest, WaterBelowOnePercentIsHiddenAboveNinetyNineDrawnWhole) {
    PipeUI* pipe = Make(P::Vertical);
    // The limits change the drawing, not the stored amount: 0.005 is kept but hidden, 0.995 is
    // kept but drawn whole. 0.01 itself is already shown. Amounts outside 0..1 are clamped, 1.5 to
    // 1 and -0.2 to 0.
    const struct {
        float amount;
        float stored;
        bool shown;
        ImageType drawing;
    } cases[] = {
        {0.005f, 0.005f, false, ImageType::Simple}, {0.995f, 0.995f, true, ImageType::Simple},
        {0.5f, 0.5f, true, ImageType::Filled},      {1.5f, 1, true, ImageType::Simple},
        {-0.2f, 0, false, ImageType::Simple},       {0.01f, 0.01f, true, ImageType::Filled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The same pipe goes through all cases, so it also has to return from a partial fill to a
        // whole picture and from hidden to shown.
        pipe->SetWaterFillAmount(c.amount, {0, 1});
        EXPECT_EQ(pipe->GetWaterFillAmount(), c.stored);
        EXPECT_EQ(WaterShown(*pipe), c.shown);
        EXPECT_EQ(pipe->WaterImage->GetType(), c.drawing);
    }
    EXPECT_EQ(pipe->WaterImage->FillAmount(), 0.01f);
}

// Just inside the cell, at the middle of the edge an opening lies on.
Vec2 InsideOpening(P opening) {
    const Cell s = StepThrough(opening);
    // 0.5 is the middle and 0.97 lies just inside the edge: for Up the point is (0.5, 0.97) in
    // parts of the cell.
    return {0.5f + 0.47f * static_cast<float>(s.x), 0.5f + 0.47f * static_cast<float>(s.y)};
}

TEST_F(PipeUITest, HalfTheWaterLiesOnTheSideItCameInFrom) {
    // entry = the pipe's cell minus the cell the water came from
    const struct {
        P kind;
        Cell entry;
        P from; // the opening the water enters by
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
    } cases[] = {
        {P::Vertical, {0, -1}, P::Up, FillMethod::Vertical, FillOrigin::Top, false},
        {P::Vertical, {0, 1}, P::Down, FillMethod::Vertical, FillOrigin::Bottom, false},
        {P::Vertical, {0, 0}, P::Up, FillMethod::Vertical, FillOrigin::Top, false},
        {P::Horizontal, {-1, 0}, P::Right, FillMethod::Horizontal, FillOrigin::Right, false},
        {P::Horizontal, {1, 0}, P::Left, FillMethod::Horizontal, FillOrigin::Left, false},
        {P::Horizontal, {0, 0}, P::Right, FillMethod::Horizontal, FillOrigin::Right, false},
        {P::UpLeft, {0, -1}, P::Up, FillMethod::Radial90, FillOrigin::TopLeft, true},
        {P::UpLeft, {1, 0}, P::Left, FillMethod::Radial90, FillOrigin::TopLeft, false},
        {P::UpRight, {0, -1}, P::Up, FillMethod::Radial90, FillOrigin::TopRight, false},
        {P::UpRight, {-1, 0}, P::Right, FillMethod::Radial90, FillOrigin::TopRight, true},
        {P::DownRight, {0, 1}, P::Down, FillMethod::Radial90, FillOrigin::BottomRight, true},
        {P::DownRight, {-1, 0}, P::Right, FillMethod::Radial90, FillOrigin::BottomRight, false},
        {P::DownLeft, {0, 1}, P::Down, FillMethod::Radial90, FillOrigin::BottomLeft, false},
        {P::DownLeft, {1, 0}, P::Left, FillMethod::Radial90, FillOrigin::BottomLeft, true},
    };
    testing_support::RecordingTextureSource textures;
    for (const auto& c : cases) {
        SCOPED_TRACE(PipeTypeText(c.kind) + " entered by " + PipeTypeText(c.from));
        PipeUI* pipe = Make(c.kind);
        pipe->SetWaterFillAmount(0.5f, c.entry);
        engine::Image& water = *pipe->WaterImage;
        EXPECT_EQ(water.GetFillMethod(), c.method);
        EXPECT_EQ(water.GetFillOrigin(), c.origin);
        // The direction is checked for curves alone, as straight fills do not sweep round a
        // corner.
        if (c.method == FillMethod::Radial90) {
            EXPECT_EQ(water.FillClockwise(), c.clockwise);
        }

        engine::Mesh mesh;
        water.PopulateMesh(mesh, engine::MeshContext{textures, {1, 1}});
        const engine::Rect rect = water.GetNode().LocalRect();
        // A pipe kind is the two bits of its openings, so removing the entry leaves the exit:
        // UpLeft without Up is Left.
        const P exit = static_cast<P>(static_cast<int>(c.kind) & ~static_cast<int>(c.from));
        // At half full the entry side has to be wet and the exit side dry. A wrong origin or
        // direction would swap the two.
        EXPECT_TRUE(MeshCovers(mesh, rect, InsideOpening(c.from)));
        EXPECT_FALSE(MeshCovers(mesh, rect, InsideOpening(exit)));
    }
}

TEST_F(PipeUITest, ATurnMovesKindPicturesCellAndPositionButSpecialKindsKeepTheirKind) {
    PipeUI* pipe = Make(P::DownRight, false, {1, 2});
    // A clockwise turn takes (x, y) to (y, -x), so (1, 2) becomes (2, -1). Of the openings, Down
    // becomes Left and Right becomes Down, which makes DownLeft.
    pipe->Rotate(true);
    EXPECT_EQ(pipe->Type(), P::DownLeft);
    EXPECT_EQ(pipe->Cell(), (Cell{2, -1}));
    EXPECT_EQ(pipe->GetNode().LocalPosition(), (Vec2{200, -100}));
    EXPECT_EQ(pipe->MainImage->Sprite(), settings->PipeDownLeft);
    EXPECT_EQ(pipe->WaterImage->Sprite(), settings->WaterDownLeft);
    // Three more turns complete the circle, so kind and cell must be back where they began.
    for (int i = 0; i < 3; ++i)
        pipe->Rotate(true);
    EXPECT_EQ(pipe->Type(), P::DownRight);
    EXPECT_EQ(pipe->Cell(), (Cell{1, 2}));

    PipeUI* brick = Make(P::Brick, false, {1, 0});
    // Counter-clockwise, (1, 0) becomes (0, 1). A brick has no openings to turn, so just its place
    // changes.
    brick->Rotate(false);
    EXPECT_EQ(brick->Type(), P::Brick);
    EXPECT_EQ(brick->Cell(), (Cell{0, 1}));
    EXPECT_EQ(brick->GetNode().LocalPosition(), (Vec2{0, 100}));

    brick->SetCell({5, 5}); // the cell alone: the node stays
    EXPECT_EQ(brick->GetNode().LocalPosition(), (Vec2{0, 100}));
}

TEST_F(PipeUITest, AMissingPictureIsNoErrorTheCellOrItsWaterIsJustNotDrawn) {
    // Cleared before Make, because the cell takes its pictures from the settings when it is made.
    settings->PipeVertical.clear();
    settings->WaterVertical.clear();
    PipeUI* pipe = Make(P::Vertical);
    EXPECT_TRUE(pipe->GetNode().ActiveSelf());
    // The image is disabled but the node stays active, so the cell still exists and can be turned.
    EXPECT_FALSE(pipe->MainImage->IsEnabled());
    EXPECT_FALSE(WaterShown(*pipe));
    // An amount that would otherwise show the water must not bring it back while its picture is
    // missing.
    pipe->SetWaterFillAmount(0.5f, {0, 1});
    EXPECT_FALSE(WaterShown(*pipe));
    // Vertical turns into Horizontal, whose names are still set, and the image has to be enabled
    // again by the turn itself.
    pipe->Rotate(true); // to a kind that has its pictures
    EXPECT_TRUE(pipe->MainImage->IsEnabled());
}

} // namespace
