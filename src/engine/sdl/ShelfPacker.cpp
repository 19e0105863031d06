#include "engine/sdl/ShelfPacker.h"

namespace engine::sdl {

std::optional<ShelfPacker::Place> ShelfPacker::Add(int width, int height) {
    if (width <= 0 || height <= 0 || width > side || height > side) return std::nullopt;
    // The lowest shelf that holds it without wasting more than half its height; else a new
    // shelf; else any shelf it fits on.
    Shelf* best = nullptr;
    Shelf* any = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.height < height || side - shelf.used < width) continue;
        if (!any || shelf.height < any->height) any = &shelf;
        if (shelf.height * 2 <= height * 3 && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best && nextShelfY + height <= side) {
        shelves.push_back({nextShelfY, height, 0});
        nextShelfY += height;
        best = &shelves.back();
    }
    if (!best) best = any;
    if (!best) return std::nullopt;
    const Place place{best->used, best->y};
    best->used += width;
    return place;
}

} // namespace engine::sdl
