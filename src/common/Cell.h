#pragma once
// Cell: an integer pair (x, y). On the table x grows to the right and y upwards, (0, 0) is the
// bottom-left cell; inside a piece cells are relative to its axis cell (0, 0).

#include "engine/core/Math.h"

#include <cmath>
#include <functional>

namespace common {

struct Cell {
    int x = 0, y = 0;

    constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
    constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Cell&) const = default;
    // Component-wise with a cell size: the centre of the cell in local units.
    constexpr engine::Vec2 Scaled(engine::Vec2 cellSize) const {
        return {static_cast<float>(x) * cellSize.x, static_cast<float>(y) * cellSize.y};
    }
};

// A rectangle of cells: its lowest-left cell and its size in cells.
struct CellRect {
    Cell position;
    Cell size;
    constexpr bool operator==(const CellRect&) const = default;
    constexpr bool Contains(Cell c) const {
        return c.x >= position.x && c.y >= position.y && c.x < position.x + size.x &&
               c.y < position.y + size.y;
    }
};

// The game rounds halves to the even integer everywhere (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
inline int RoundToInt(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace common
