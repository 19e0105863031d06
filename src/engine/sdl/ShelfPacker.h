#pragma once
// Packs blocks into a square atlas page in rows ("shelves"), each as tall as the first block put
// on it. Glyphs of one font are about as tall as each other, so little room is lost, and finding
// a place is cheap. Nothing is ever taken out: a full page stays full.

#include <optional>
#include <vector>

namespace engine::sdl {

class ShelfPacker {
public:
    struct Place {
        int x, y; // the block's top-left corner, rows from the top
    };

    explicit ShelfPacker(int side_) : side(side_) {}
    int Side() const { return side; }

    // None when the page has no room left for the block.
    std::optional<Place> Add(int width, int height);

private:
    struct Shelf {
        int y, height, used;
    };
    int side;
    int nextShelfY = 0;
    std::vector<Shelf> shelves;
};

} // namespace engine::sdl
