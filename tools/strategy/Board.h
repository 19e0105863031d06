#pragma once
// Board: the moves the autoplayer and the simulator choose on a table. It reads the table's model (the pipes,
// the locked cells, the floor tiles and the revealed picture) and asks the model's rules which puts are
// allowed, which pipes connect into a path or a loop, what the razor, the recycler and the bomb may take;
// what it adds of its own is only the strategy: how good a put is.
//
// The plan is simple and greedy. A closed loop or a razor's path takes the floor tiles under it
// away, so the player builds rectangular rings over the picture's remaining tiles: every cell of
// a ring's border needs one known pipe (corners bent, sides straight). A piece goes where it makes
// the best ring nearest to closing, or closes a loop at once; a piece that fits no ring is put
// aside, as far from the picture as the table allows. Wherever a piece goes, its openings should
// meet pipes that open back or free cells: an opening against the edge, a brick or a pipe's closed
// side leaves pipes that no loop can take, and those clog the table; an open path over the picture
// (its floor gone, its pipes still in the way) is best continued towards its other end, to close
// it there. A razor goes through the path that covers the most of the picture; a recycler lifts
// the pipes that block the picture, and what it lifts is put aside like any other piece; a bomb
// goes where it clears the most blocking pipes.

#include "common/Cell.h"
#include "pieces/PipeTypes.h"
#include "table/model/TableModel.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace strategy {

using common::Cell;
using common::CellRect;
using pieces::PipeTypes;
using PieceCell = table::TableModel::PieceCell;

// Where a piece should go: its axis cell and the quarter turns (counter-clockwise) it needs first.
struct Move {
    Cell anchor;
    int quarters = 0;
    double value = 0;
};

class Board {
public:
    // The board reads the model as it is; it must outlive the board.
    explicit Board(const table::TableModel& model);

    // The cells, their locks, floor tiles and the picture's place as text: equal keys, equal
    // choices.
    std::string Key() const;

    // A piece of the hand (its cells as they lie now); none when it fits nowhere.
    std::optional<Move> BestPut(std::span<const PieceCell> cells, bool rotatable) const;
    // The pipe to send the razor's lightning through, or to lift with the recycler, and where the
    // bomb with the given blast offsets goes; none while nothing suitable lies on the table.
    std::optional<Cell> BestRazorTarget() const;
    std::optional<Cell> BestRecyclerTarget() const;
    std::optional<Cell> BestBombTarget(std::span<const Cell> blast) const;

private:
    struct Ring {
        CellRect rect;
        int empty = 0, gain = 0;
        double Value() const;
    };
    bool OnPicture(Cell c) const { return picture && picture->Contains(c); }
    // A cell the picture needs cleared: a floor tile or a pipe still lies on it.
    bool Blocked(Cell c) const { return OnPicture(c) && (model.HasFloor(c) || model.HasPipe(c)); }
    int Cleared(std::span<const Cell> path) const;
    static PipeTypes RingKind(const CellRect& r, Cell c);
    static bool OnBorder(const CellRect& r, Cell c);
    std::vector<Ring> Rings() const;
    // The piece put at `anchor` on `work` (a copy of the model, the same again afterwards), valued;
    // `touched` are the rings whose border it lies on.
    double PlacementValue(table::TableModel& work, std::span<const PieceCell> cells, Cell anchor,
                          const std::vector<Ring>& rings, std::span<const int> touched,
                          double bestUntouched) const;
    // The open path through `cell` on `work`: the picture's cells it would clear once closed, the
    // more the nearer its two ends are to meeting; nothing when an end runs into the edge or a pipe.
    double OpenPathValue(const table::TableModel& work, Cell cell) const;
    int PictureDistance(Cell c) const;
    // How the openings of a piece put at `anchor` on `work` meet the table: each joined to a pipe
    // that opens back (a joint inside the piece counts from both sides), and each that runs into
    // the edge, a brick or the closed side of a pipe, or a neighbour's opening the piece closes:
    // those can never be part of a loop.
    struct Ends {
        int joined = 0, dead = 0;
    };
    static Ends EndsOf(const table::TableModel& work, std::span<const PieceCell> cells, Cell anchor);

    const table::TableModel& model;
    const std::optional<CellRect>& picture;
    int width, height;
};

// The piece's cells turned counter-clockwise by `quarters`.
std::vector<PieceCell> Turned(std::vector<PieceCell> cells, int quarters);

} // namespace strategy
