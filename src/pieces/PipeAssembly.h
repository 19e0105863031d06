#pragma once
// PipeAssembly: a player's piece as data, without a node. Its type, its cells around the axis
// cell (0, 0) as the catalogue made them, how far it is turned and whose it is. The table's model
// holds each player's piece this way and deals new ones; PipeAssemblyUI shows one.

#include "common/Cell.h"
#include "pieces/PipeAssemblyTypes.h"
#include "pieces/PipeTypes.h"

#include <cstdint>
#include <vector>

namespace pieces {

// One cell of a piece: its kind, its cell relative to the piece's axis, and whether it may go
// over a pipe.
struct PipeAssemblyCell {
    PipeTypes kind;
    common::Cell offset;
    bool isOverwriter;

    bool operator==(const PipeAssemblyCell&) const = default;
};

struct PipeAssembly {
    PipeAssemblyTypes Type = PipeAssemblyTypes::T00_Custom;
    std::vector<PipeAssemblyCell> Cells; // unturned, in creation order
    int32_t Turn = 0;                    // quarter turns counter-clockwise, 0..3
    int32_t PlayerIndex = 0;

    // The razor is what the player knows as lightning.
    bool IsRazor() const { return Type == PipeAssemblyTypes::T01_Razor; }
    bool IsRecycler() const { return Type == PipeAssemblyTypes::T02_Recycler; }
    bool IsBomb() const { return Type == PipeAssemblyTypes::T39_Bomb; }
    // Its cells go over pipes (the bomb's cells are made so too, but it clears rather than lays).
    bool IsOverwriter() const;
    bool IsRotatable() const { return pieces::IsRotatable(Type); }

    // A quarter turn on; a piece that cannot turn stays as it is.
    void TurnByQuarter(bool clockwise);
    // The cells as they lie with the piece's turn: each one's kind and offset turned. Fills
    // `cells`, which it empties first.
    void GetTurnedCells(std::vector<PipeAssemblyCell>& cells) const;
    // The cells the piece covers as it is turned (the bomb: its blast, whatever the turn).
    void GetShadowCells(std::vector<common::Cell>& cells) const;

    bool operator==(const PipeAssembly&) const = default;
};

// A piece of the catalogue's `type` for the player, unturned. "ERROR-3004: " and the type's name
// for a value that is no shape.
PipeAssembly MakePipeAssembly(PipeAssemblyTypes type, int playerIndex);

// The bomb's blast around its cell: the 5 x 5 square without its corners.
void GetBombBlastCells(std::vector<common::Cell>& cells);

// A cell or a kind after `turn` quarter turns counter-clockwise.
common::Cell TurnCell(common::Cell cell, int32_t turn);
PipeTypes TurnPipeType(PipeTypes kind, int32_t turn);

} // namespace pieces
