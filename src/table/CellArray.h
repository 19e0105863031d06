#pragma once
// CellArray<T>: one value for each cell of the table, indexed [x, y]. Made with the table's size
// and made again only when the size changes; between games of the same size it is emptied in
// place, so a new game allocates nothing for it. A cell off the array throws instead of touching
// memory that is not the array's: two comparisons an access, in every build. A copy is deep, so a
// copy of the table's model plays on without touching the original.

#include "common/Cell.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace table {

template <class T> class CellArray {
public:
    CellArray() = default;
    CellArray(const CellArray& other) { *this = other; }
    CellArray(CellArray&&) noexcept = default;
    CellArray& operator=(CellArray&&) noexcept = default;
    CellArray& operator=(const CellArray& other) {
        if (this == &other) return *this;
        if (!other.values) {
            width = other.width;
            height = other.height;
            values.reset();
            return *this;
        }
        if (!values || width != other.width || height != other.height) Recreate(other.width, other.height);
        std::copy(other.values.get(), other.values.get() + Count(), values.get());
        return *this;
    }

    int Width() const { return width; }
    int Height() const { return height; }

    // A fresh array of width x height default values.
    void Recreate(int w, int h) {
        width = w;
        height = h;
        values = std::make_unique<T[]>(static_cast<size_t>(w) * static_cast<size_t>(h));
    }
    // Every entry back to `value`, without reallocating.
    void Fill(const T& value) { std::fill(values.get(), values.get() + Count(), value); }
    // Recreated with `resize`, else emptied.
    void Reset(bool resize, int w, int h) {
        if (resize || !values)
            Recreate(w, h);
        else
            Fill(T{});
    }

    T& operator[](common::Cell c) { return values[Index(c.x, c.y)]; }
    const T& operator[](common::Cell c) const { return values[Index(c.x, c.y)]; }
    T& At(int x, int y) { return values[Index(x, y)]; }
    const T& At(int x, int y) const { return values[Index(x, y)]; }

private:
    size_t Count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    size_t Index(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) ThrowOffTheArray(x, y);
        return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    }
    [[noreturn]] void ThrowOffTheArray(int x, int y) const {
        throw std::out_of_range("Cell " + std::to_string(x) + ", " + std::to_string(y) +
                                " is off the table of " + std::to_string(width) + " x " +
                                std::to_string(height) + ".");
    }

    int width = 0, height = 0;
    std::unique_ptr<T[]> values;
};

} // namespace table
