#pragma once
// Board: what the autoplayer sees of a table (the pipes, the locked cells, the floor tiles and the
// revealed picture), and the moves it chooses on it.
//
// The plan is simple and greedy. A closed loop or a razor's path takes the floor tiles under it
// away, so the player builds rectangular rings over the picture's remaining tiles: every cell of
// a ring's border needs one known pipe (corners bent, sides straight). A piece goes where it makes
// the best ring nearest to closing, or closes a loop at once; a piece that fits no ring is put
// aside, as far from the picture as the table allows. A razor goes through the path that covers
// the most of the picture; a recycler lifts the pipes that block the picture, and what it lifts is
// put aside like any other piece; a bomb goes where it clears the most blocking pipes.

#include "common/Cell.h"
#include "pieces/PipeTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace table {
class TableUI;
}

namespace autoplay {

using common::Cell;
using common::CellRect;
using pieces::PipeTypes;

struct PieceCell {
    Cell cell; // relative to the piece's axis cell
    PipeTypes kind;
};

// Where a piece should go: its axis cell and the quarter turns (counter-clockwise) it needs first.
struct Move {
    Cell anchor;
    int quarters = 0;
    double value = 0;
};

class Board {
public:
    static Board Of(const table::TableUI& table);

    int width = 0, height = 0;
    std::optional<CellRect> picture;

    bool In(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    PipeTypes Kind(Cell c) const { return kinds[Index(c)]; }
    bool Locked(Cell c) const { return locked[Index(c)]; }
    bool OnPicture(Cell c) const { return picture && picture->Contains(c); }
    // A cell the picture needs cleared: a floor tile or a pipe still lies on it.
    bool Blocked(Cell c) const { return OnPicture(c) && (floors[Index(c)] || Kind(c) != PipeTypes::None); }
    // The whole board as text: equal keys, equal boards.
    std::string Key() const;

    // The pipes connected to `start` through openings that face each other, and whether they
    // close a loop of four or more.
    std::vector<Cell> Path(Cell start, bool& isLoop) const;

    // An ordinary piece (overwriter cells may go over pipes); none when it fits nowhere.
    std::optional<Move> BestPut(const std::vector<PieceCell>& cells, bool rotatable, bool overwriter) const;
    // The pipe to send the razor's lightning through, or to lift with the recycler; none while
    // nothing suitable lies on the table.
    std::optional<Cell> BestRazorTarget() const;
    std::optional<Cell> BestRecyclerTarget() const;
    std::optional<Cell> BestBombTarget() const;

private:
    struct Ring {
        CellRect rect;
        int empty = 0, gain = 0;
        double Value() const;
    };
    size_t Index(Cell c) const { return static_cast<size_t>(c.y * width + c.x); }
    static PipeTypes RingKind(const CellRect& r, Cell c);
    static bool OnBorder(const CellRect& r, Cell c);
    std::vector<Ring> Rings() const;
    double PlacementValue(const std::vector<PieceCell>& cells, Cell anchor, const std::vector<Ring>& rings,
                          double bestUntouched);
    int PictureDistance(Cell c) const;

    std::vector<PipeTypes> kinds;
    std::vector<char> locked, floors;
};

// The piece's cells turned counter-clockwise by `quarters`.
std::vector<PieceCell> Turned(std::vector<PieceCell> cells, int quarters);

} // namespace autoplay
