// Which regions a frame's draw list damages: what changed, moved, was reordered, re-clipped or
// re-textured, and nothing else; rectangles in pixels, y down.

#include "engine/ui/DrawDamage.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;

namespace {

constexpr PixelSize SCREEN{8 * DrawDamage::TILE, 4 * DrawDamage::TILE}; // 8 x 4 tiles
constexpr int T = DrawDamage::TILE;

// A square of `side` pixels with its bottom-left corner at (x, y), y up.
void AddSquare(DrawList& list, TextureId texture, float x, float y, float side, Color color = {1, 1, 1, 1}) {
    list.AddQuad(texture, {{{{x, y}, {0, 1}, color},
                            {{x, y + side}, {0, 0}, color},
                            {{x + side, y + side}, {1, 0}, color},
                            {{x + side, y}, {1, 1}, color}}});
}

// Whether every pixel of the tile at (column, row), rows from the top, is in one of the rects.
bool Covered(const std::vector<DamageRect>& rects, int column, int row) {
    for (const DamageRect& r : rects)
        if (r.x <= column * T && column * T + T <= r.x + r.w && r.y <= row * T && row * T + T <= r.y + r.h)
            return true;
    return false;
}

int CoveredTiles(const std::vector<DamageRect>& rects) {
    int count = 0;
    for (int row = 0; row < SCREEN.height / T; ++row)
        for (int column = 0; column < SCREEN.width / T; ++column)
            count += Covered(rects, column, row);
    return count;
}

struct DrawDamageTest : ::testing::Test {
    testing_support::RecordingTextureSource textures;
    DrawDamage damage;
    TextureId a = textures.CreateTexture({8, 8}), b = textures.CreateTexture({8, 8});

    // A frame: a square in the tile at column 1 of the bottom row (or at `x`, in `color`), one
    // of texture a in column 5 under a clip `clipHeight` high, and one of texture b over the
    // middle of the tiles of columns 3 and 4.
    void Scene(DrawList& l, float x = T + 4, Color color = {1, 1, 1, 1}, float clipHeight = 2 * T) {
        AddSquare(l, NO_TEXTURE, x, 4, 20, color);
        l.SetClip(Rect{0, 0, 8 * T, clipHeight});
        AddSquare(l, a, 5 * T + 4, 4, 20);
        l.SetClip(std::nullopt);
        AddSquare(l, b, 4 * T - 10, 2 * T + 4, 20);
    }
    const std::vector<DamageRect>& Frame(const std::function<void(DrawList&)>& draw) {
        list.Clear();
        draw(list);
        return damage.Update(list, SCREEN, textures);
    }
    DrawList list;
};

TEST_F(DrawDamageTest, TheFirstFrameAndAnInvalidatedOneDamageAllAndAStillOneNothing) {
    const std::vector<DamageRect> whole{{0, 0, SCREEN.width, SCREEN.height}};
    EXPECT_EQ(Frame([&](DrawList& l) { Scene(l); }), whole);
    EXPECT_FLOAT_EQ(damage.DamagedShare(), 1);
    EXPECT_TRUE(Frame([&](DrawList& l) { Scene(l); }).empty());
    EXPECT_FLOAT_EQ(damage.DamagedShare(), 0);
    damage.Invalidate();
    EXPECT_EQ(Frame([&](DrawList& l) { Scene(l); }), whole);
    EXPECT_EQ(damage.Update(list, {SCREEN.width, SCREEN.height + 1}, textures).size(), 1u); // a new size
    EXPECT_FLOAT_EQ(damage.DamagedShare(), 1);
}

// Each case changes the scene one way; exactly the listed tiles (column, row from the top) are damaged.
TEST_F(DrawDamageTest, OnlyTheTilesWhoseTrianglesChangedAreDamaged) {
    using Draw = std::function<void(DrawList&, DrawDamageTest&)>;
    struct Case {
        const char* what;
        Draw draw;
        std::vector<std::pair<int, int>> tiles;
        Draw before = [](DrawList& l, DrawDamageTest& t) { t.Scene(l); };
    };
    const std::vector<Case> cases{
        {"a square moves: its old tile and its new one",
         [](DrawList& l, DrawDamageTest& t) { t.Scene(l, 7 * T + 4); },
         {{1, 3}, {7, 3}}},
        {"a colour changes",
         [](DrawList& l, DrawDamageTest& t) {
             t.Scene(l, T + 4, {1, 0, 0, 0.5f});
         },
         {{1, 3}}},
        {"a texture's pixels change: where it is drawn",
         [](DrawList& l, DrawDamageTest& t) {
             t.textures.UpdateTexture(t.b, 0, 0, {1, 1}, std::vector<uint32_t>{0});
             t.Scene(l);
         },
         {{3, 1}, {4, 1}}},
        {"a clip changes",
         [](DrawList& l, DrawDamageTest& t) {
             t.Scene(l, T + 4, {1, 1, 1, 1}, 2 * T - 1);
         },
         {{5, 3}}},
        {"two translucent squares over the same tile swap places in the order",
         [](DrawList& l, DrawDamageTest& t) {
             t.Scene(l);
             AddSquare(l, NO_TEXTURE, 6 * T + 8, 2 * T + 8, 10, {0, 1, 0, 0.5f});
             AddSquare(l, NO_TEXTURE, 6 * T + 2, 2 * T + 2, 10, {1, 0, 0, 0.5f});
         },
         {{6, 1}},
         [](DrawList& l, DrawDamageTest& t) {
             t.Scene(l);
             AddSquare(l, NO_TEXTURE, 6 * T + 2, 2 * T + 2, 10, {1, 0, 0, 0.5f});
             AddSquare(l, NO_TEXTURE, 6 * T + 8, 2 * T + 8, 10, {0, 1, 0, 0.5f});
         }},
        {"a square is clipped away wholly: no tile it would touch",
         [](DrawList& l, DrawDamageTest& t) {
             t.Scene(l);
             l.SetClip(Rect{0, 100, 10, 10});
             AddSquare(l, NO_TEXTURE, 6 * T + 4, 4, 20);
         },
         {}},
    };
    for (const Case& c : cases) {
        Frame([&](DrawList& l) { c.before(l, *this); });
        const std::vector<DamageRect> rects = Frame([&](DrawList& l) { c.draw(l, *this); });
        SCOPED_TRACE(c.what);
        for (const auto& [column, row] : c.tiles)
            EXPECT_TRUE(Covered(rects, column, row)) << column << "," << row;
        EXPECT_EQ(CoveredTiles(rects), static_cast<int>(c.tiles.size()));
    }
}

// Unchanged commands keep what was found for them the frame before, which must not outlive a
// resize: y runs down from the top, so the same triangles fall on other rows of a taller screen.
TEST_F(DrawDamageTest, AfterAResizeTheDamageOfAMoveIsFoundOnTheNewScreen) {
    const PixelSize taller{SCREEN.width, SCREEN.height + T};
    const auto frame = [&](float x) {
        list.Clear();
        Scene(list, x);
        return damage.Update(list, taller, textures);
    };
    Frame([&](DrawList& l) { Scene(l); });
    frame(T + 4);
    const std::vector<DamageRect> rects = frame(7 * T + 4); // the square of the bottom row moves
    EXPECT_TRUE(Covered(rects, 1, 4));
    EXPECT_TRUE(Covered(rects, 7, 4));
    EXPECT_FALSE(Covered(rects, 1, 3));
}

TEST_F(DrawDamageTest, ATriangleWithoutAPositionMayBeAnywhereAndDamagesAll) {
    Frame([&](DrawList& l) { Scene(l); });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<DamageRect>& rects = Frame([&](DrawList& l) {
        Scene(l);
        l.AddQuad(NO_TEXTURE, {{{{1, 1}, {}, {}}, {{1, 2}, {}, {}}, {{nan, 2}, {}, {}}, {{2, 1}, {}, {}}}});
    });
    EXPECT_EQ(CoveredTiles(rects), 8 * 4);
}

TEST_F(DrawDamageTest, ScatteredDamageMergesIntoFewRectanglesThatCoverItAll) {
    // A square on every other tile of a chessboard, then all of them moved by a pixel.
    const auto board = [&](float shift) {
        return [shift](DrawList& l) {
            for (int row = 0; row < 4; ++row)
                for (int column = row % 2; column < 8; column += 2)
                    AddSquare(l, NO_TEXTURE, column * T + 4 + shift, row * T + 4, 20);
        };
    };
    Frame(board(0));
    const std::vector<DamageRect> rects = Frame(board(1));
    EXPECT_LE(rects.size(), DrawDamage::MAX_RECTS);
    for (int row = 0; row < 4; ++row)
        for (int column = row % 2; column < 8; column += 2)
            EXPECT_TRUE(Covered(rects, column, 3 - row)) << column << "," << row;
}

TEST_F(DrawDamageTest, ARegionGetsTheWholeQuadsThatTouchItInOrder) {
    Frame([&](DrawList& l) {
        AddSquare(l, NO_TEXTURE, 4, 4, 20);                 // tile (0, 3)
        AddSquare(l, NO_TEXTURE, 6 * T + 8, 3 * T + 4, 20); // tile (6, 0)
        AddSquare(l, NO_TEXTURE, 10, 10, 100);              // over the first and more
    });
    std::vector<uint32_t> indices;
    damage.IndicesIn(list, 0, {0, 3 * T, T, T}, indices);
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 8, 9, 10, 8, 10, 11}));
}

} // namespace
