// Packing glyph cells into an atlas page.

#include "engine/sdl/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

using engine::sdl::ShelfPacker;

namespace {

struct Block {
    int x, y, w, h;
    bool Overlaps(const Block& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

TEST(ShelfPacker, PacksUntilFullWithoutOverlapOrSpill) {
    ShelfPacker packer(128);
    std::vector<Block> blocks;
    // Glyph-like cells of a few heights, until the page says no to many in a row.
    for (int i = 0, refusals = 0; refusals < 20; ++i) {
        const int w = 3 + (i * 7) % 17, h = 10 + (i * 5) % 9;
        const auto place = packer.Add(w, h);
        if (!place) {
            ++refusals;
            continue;
        }
        const Block b{place->x, place->y, w, h};
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + w <= 128 && b.y + h <= 128);
        for (const Block& other : blocks)
            ASSERT_FALSE(b.Overlaps(other)) << i;
        blocks.push_back(b);
    }
    int area = 0;
    for (const Block& b : blocks)
        area += b.w * b.h;
    EXPECT_GT(area, 128 * 128 * 7 / 10); // shelves of similar glyphs waste little
}

TEST(ShelfPacker, SharesShelvesAmongSimilarHeightsAndRefusesWhatCannotFit) {
    ShelfPacker packer(64);
    EXPECT_EQ(packer.Add(10, 20)->y, 0);
    EXPECT_EQ(packer.Add(10, 16)->x, 10); // close enough in height: the same shelf
    EXPECT_EQ(packer.Add(10, 8)->y, 20);  // far shorter: a shelf of its own
    EXPECT_FALSE(packer.Add(65, 1));
    EXPECT_FALSE(packer.Add(0, 5));
    EXPECT_FALSE(packer.Add(10, 40)); // taller than the room left below the shelves
    EXPECT_TRUE(packer.Add(44, 20));  // but the first shelf still has room on the right
}

} // namespace
