// The piece catalogue's invariants, checked shape by shape.

#include "pieces/PipeAssemblyTypes.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace pieces;
using common::Cell;
using T = PipeAssemblyTypes;
using P = PipeTypes;

namespace {

// One loose end of a path: a cell and the opening that leads out of the shape there.
struct End {
    Cell cell;
    P opening;
    bool operator==(const End&) const = default;
    // Orders by x, then y, then opening. All three have to take part, or a std::set would merge
    // ends that differ only in the one left out.
    bool operator<(const End& o) const {
        return std::tie(cell.x, cell.y, opening) < std::tie(o.cell.x, o.cell.y, o.opening);
    }
};

// The two openings through which each pipe shape's path leaves it.
const std::map<T, std::set<End>> ENDS = {
    {T::T03_Straigth1, {{{0, 0}, P::Up}, {{0, 0}, P::Down}}},
    {T::T04_Curve1, {{{0, 0}, P::Down}, {{0, 0}, P::Right}}},
    {T::T05_Curve3, {{{0, -1}, P::Down}, {{1, 0}, P::Right}}},
    {T::T06_Straight3, {{{-1, 0}, P::Left}, {{1, 0}, P::Right}}},
    {T::T07_Curve4A, {{{-1, 0}, P::Left}, {{0, -2}, P::Down}}},
    {T::T08_Curve4B, {{{1, 0}, P::Right}, {{0, -2}, P::Down}}},
    {T::T09_Z4A, {{{-1, 0}, P::Left}, {{1, -1}, P::Right}}},
    {T::T10_Z4B, {{{1, 0}, P::Right}, {{-1, -1}, P::Left}}},
    {T::T11_Z5A, {{{-1, 1}, P::Left}, {{1, -1}, P::Right}}},
    {T::T12_Z5B, {{{1, 1}, P::Right}, {{-1, -1}, P::Left}}},
    {T::T13_U5, {{{-1, 1}, P::Up}, {{1, 1}, P::Up}}},
    {T::T14_U2, {{{0, 0}, P::Up}, {{1, 0}, P::Up}}},
    {T::T15_U4, {{{0, 1}, P::Up}, {{1, 1}, P::Up}}},
    {T::T16_Straight5, {{{-2, 0}, P::Left}, {{2, 0}, P::Right}}},
    {T::T17_Z2A, {{{0, 0}, P::Left}, {{0, -1}, P::Right}}},
    {T::T18_Z2B, {{{0, 0}, P::Right}, {{0, -1}, P::Left}}},
    {T::T19_Hook4A, {{{0, 0}, P::Right}, {{-1, 0}, P::Up}}},
    {T::T20_Hook4B, {{{0, 0}, P::Left}, {{1, 0}, P::Up}}},
    {T::T21_J3, {{{0, 1}, P::Up}, {{-1, 0}, P::Up}}},
    {T::T22_J4, {{{0, 2}, P::Up}, {{-1, 1}, P::Up}}},
    {T::T23_Stairs4, {{{0, 1}, P::Right}, {{-1, -1}, P::Left}}},
    {T::T24_Stairs5, {{{1, 1}, P::Up}, {{-1, -1}, P::Left}}},
    {T::T25_S6A, {{{1, 1}, P::Right}, {{0, -1}, P::Left}}},
    {T::T26_S6B, {{{-1, 1}, P::Left}, {{0, -1}, P::Right}}},
    {T::T27_Fi3A, {{{0, 1}, P::Right}, {{0, -1}, P::Left}}},
    {T::T28_Fi3B, {{{0, 1}, P::Left}, {{0, -1}, P::Right}}},
    {T::T29_J6, {{{0, 3}, P::Up}, {{-2, 0}, P::Up}}},
    {T::T30_Crutch4A, {{{0, 1}, P::Left}, {{0, -2}, P::Down}}},
    {T::T31_Crutch4B, {{{0, 1}, P::Right}, {{0, -2}, P::Down}}},
    {T::T33_OverwriterStraight1, {{{0, 0}, P::Up}, {{0, 0}, P::Down}}},
    {T::T34_OverwriterCurve1, {{{0, 0}, P::Up}, {{0, 0}, P::Right}}},
    {T::T35_OverwriterStraight3, {{{-1, 0}, P::Left}, {{1, 0}, P::Right}}},
    {T::T36_OverwriterCurve3, {{{0, -1}, P::Down}, {{1, 0}, P::Right}}},
    {T::T37_OverwriterU5, {{{-1, 1}, P::Up}, {{1, 1}, P::Up}}},
    {T::T38_OverwriterU2, {{{0, 0}, P::Up}, {{1, 0}, P::Up}}},
};

const P OPENINGS[] = {P::Up, P::Down, P::Left, P::Right};
// Turns the opening into its step, reverses the step and turns it back: Down steps by (0, -1), the
// reverse is (0, 1), and that is Up.
P Opposite(P opening) {
    return OpeningTowards(Cell{0, 0} - StepThrough(opening));
}

TEST(Catalogue, EveryPipeShapeIsOneClosedOffPathWithTheListedEnds) {
    for (const auto& [type, expectedEnds] : ENDS) {
        SCOPED_TRACE(PipeAssemblyTypeText(type));
        const auto cells = GetCatalogueCells(type);
        std::map<std::pair<int, int>, P> byCell;
        for (const auto& c : cells) {
            // The walk further down relies on this: a pipe has exactly two openings, so taking
            // away the one it came in by leaves a single way out.
            ASSERT_TRUE(IsPipe(c.kind));
            ASSERT_TRUE(byCell.emplace(std::pair{c.cell.x, c.cell.y}, c.kind).second)
                << "a cell appears twice";
        }
        std::set<End> ends;
        for (const auto& c : cells)
            for (const P opening : OPENINGS) {
                // Each opening either leaves the shape, which makes it an end, or meets a
                // neighbour that has to open back. In T05_Curve3 the cell (0, 0) opens Down to (0,
                // -1), so that cell needs Up. As the loop visits both cells, a joint is checked
                // from either side.
                if (!HasFlag(c.kind, opening)) continue;
                const Cell next = c.cell + StepThrough(opening);
                const auto neighbour = byCell.find({next.x, next.y});
                if (neighbour == byCell.end())
                    ends.insert({c.cell, opening});
                else
                    EXPECT_TRUE(HasFlag(neighbour->second, Opposite(opening))) << "a joint does not match";
            }
        EXPECT_EQ(ends.size(), 2u);
        EXPECT_TRUE(ends == expectedEnds);

        // One path: walking from one end through matching joints visits every cell.
        std::set<std::pair<int, int>> seen;
        Cell at = ends.begin()->cell;
        P cameIn = ends.begin()->opening;
        // Stops at a cell already seen, so a ring cannot keep the loop going.
        while (seen.insert({at.x, at.y}).second) {
            const P kind = byCell.at({at.x, at.y});
            // Clears the entry's bit, which leaves the exit. T05_Curve3 starts at (0, -1), entered
            // by Down, and goes out by Up to (0, 0), then by Right to (1, 0); the next step
            // reaches (2, 0), outside the shape, and the walk ends with three cells seen.
            const P out = static_cast<P>(static_cast<int>(kind) & ~static_cast<int>(cameIn));
            const Cell next = at + StepThrough(out);
            if (!byCell.count({next.x, next.y})) break;
            at = next;
            cameIn = Opposite(out);
        }
        // A ring or second path apart from the walked one would pass the joint checks, but its
        // cells would be missing here.
        EXPECT_EQ(seen.size(), cells.size());
    }
}

// Swaps the Left and Right bits and keeps the others: DownRight becomes DownLeft, while Vertical
// and Horizontal stay as they are. Both bits are cleared before either is set, so the swap cannot
// leave an old one behind.
P Mirrored(P kind) {
    const bool left = HasFlag(kind, P::Left), right = HasFlag(kind, P::Right);
    int v = static_cast<int>(kind) & ~(static_cast<int>(P::Left) | static_cast<int>(P::Right));
    if (left) v |= static_cast<int>(P::Right);
    if (right) v |= static_cast<int>(P::Left);
    return static_cast<P>(v);
}

TEST(Catalogue, MirrorPairsAreAdjacentLeftRightImages) {
    for (const T a : {T::T07_Curve4A, T::T09_Z4A, T::T11_Z5A, T::T17_Z2A, T::T19_Hook4A, T::T25_S6A,
                      T::T27_Fi3A, T::T30_Crutch4A}) {
        // The partner is found by adding one, so the two shapes of a pair have to stay next to
        // each other in the enumeration.
        const T b = static_cast<T>(static_cast<int>(a) + 1);
        SCOPED_TRACE(PipeAssemblyTypeText(a));
        // Sets make the comparison independent of the order in which the catalogue lists the
        // cells.
        std::set<std::tuple<int, int, P>> mirroredA, cellsB;
        // Mirrors about the column x = 0: the end of T07_Curve4A at (-1, 0) facing Left lands on
        // (1, 0) facing Right, as listed for T08_Curve4B.
        for (const auto& c : GetCatalogueCells(a))
            mirroredA.insert({-c.cell.x, c.cell.y, Mirrored(c.kind)});
        for (const auto& c : GetCatalogueCells(b))
            cellsB.insert({c.cell.x, c.cell.y, c.kind});
        EXPECT_EQ(mirroredA, cellsB);
    }
}

TEST(Catalogue, SpecialShapesListsAndUnknownValues) {
    EXPECT_TRUE(GetCatalogueCells(T::T00_Custom).empty());
    EXPECT_EQ(GetCatalogueCells(T::T39_Bomb)[0].kind, P::Bomb);
    EXPECT_EQ(GetCatalogueCells(T::T05_Curve3)[0].kind, P::DownRight); // first cell = first child
    for (const T t : {T::T01_Razor, T::T02_Recycler, T::T32_Brick1, T::T39_Bomb})
        EXPECT_FALSE(IsRotatable(t));
    EXPECT_TRUE(IsRotatable(T::T00_Custom));
    // The bomb separates the two questions: it is no overwriter itself, yet counts as making
    // overwriter cells.
    EXPECT_FALSE(IsOverwriter(T::T39_Bomb));
    EXPECT_TRUE(MakesOverwriterCells(T::T39_Bomb));
    EXPECT_TRUE(IsOverwriter(T::T36_OverwriterCurve3));
    // The text repeats the enumerator letter for letter, so a change of spelling has to be made in
    // both.
    EXPECT_EQ(PipeAssemblyTypeText(T::T03_Straigth1), "T03_Straigth1");
    // The error gives a name where the value has one and the bare number where it has none.
    EXPECT_EQ(testing_support::ErrorText([] { GetCatalogueCells(T::MAX); }), "ERROR-3004: MAX");
    EXPECT_EQ(testing_support::ErrorText([] { GetCatalogueCells(static_cast<T>(77)); }), "ERROR-3004: 77");
}

TEST(PipeTypes, PipesTurnThroughTheTableAndSpecialsKeepTheirKind) {
    // Runs one step past the byte range at both ends. The accepted values are the six sums of two
    // different bits out of 1, 2, 4 and 8; 7, with three bits, is refused like 1 or 8 with one.
    for (int v = -1; v <= 256; ++v) {
        const bool expected = v == 3 || v == 5 || v == 6 || v == 9 || v == 10 || v == 12;
        EXPECT_EQ(IsPipe(static_cast<P>(v)), expected) << v;
    }
    EXPECT_EQ(RotatePipeType(P::DownRight, true), P::DownLeft);
    EXPECT_EQ(RotatePipeType(P::UpRight, true), P::DownRight);
    EXPECT_EQ(RotatePipeType(P::DownRight, false), P::UpRight);
    EXPECT_EQ(RotatePipeType(P::Vertical, false), P::Horizontal);
    for (const P kind : {P::Vertical, P::Horizontal, P::DownRight, P::DownLeft, P::UpLeft, P::UpRight}) {
        for (const bool clockwise : {true, false}) {
            // the turned kind has exactly the turned openings
            const P turned = RotatePipeType(kind, clockwise);
            // Ties the turning of kinds to the turning of cells: Up steps by (0, 1), which
            // clockwise becomes (1, 0), so a kind has Up exactly when its turned kind has Right.
            // Openings that are absent are compared as well.
            for (const P opening : OPENINGS)
                EXPECT_EQ(HasFlag(kind, opening),
                          HasFlag(turned, OpeningTowards(RotateCell(StepThrough(opening), clockwise))));
        }
    }
    for (const P special : {P::Razor, P::Recycler, P::Brick, P::Bomb})
        EXPECT_EQ(RotatePipeType(special, true), special);
    // With y growing upwards, clockwise takes (x, y) to (y, -x) and the other way takes it to (-y,
    // x).
    EXPECT_EQ(RotateCell({2, 1}, true), (Cell{1, -2}));
    EXPECT_EQ(RotateCell({2, 1}, false), (Cell{-1, 2}));
}

} // namespace
