/*
 * Keeps a piece as unturned cells plus a count of quarter turns, and works out the turned cells
 * afresh on each request. Cells is therefore not rewritten by a turn, and four turns one way bring
 * back exactly the same piece. The functions that fill a list empty it first, so a caller can
 * reuse one list.
 */
#include "pieces/PipeAssembly.h"

#include <algorithm>
#include <cstdlib>

namespace pieces {

using common::Cell;

Cell TurnCell(Cell cell, int32_t turn) {
    // A turn of zero or less leaves the cell as it is.
    for (int32_t i = 0; i < turn; ++i)
        cell = RotateCell(cell, false);
    return cell;
}

PipeTypes TurnPipeType(PipeTypes kind, int32_t turn) {
    for (int32_t i = 0; i < turn; ++i)
        kind = RotatePipeType(kind, false);
    return kind;
}

bool PipeAssembly::IsOverwriter() const {
    return !IsBomb() &&
           std::any_of(Cells.begin(), Cells.end(), [](const PipeAssemblyCell& c) { return c.isOverwriter; });
}

void PipeAssembly::TurnByQuarter(bool clockwise) {
    // Three steps counter-clockwise equal one clockwise and keep Turn within 0..3: from 0,
    // clockwise gives 3, not -1.
    if (IsRotatable()) Turn = (Turn + (clockwise ? 3 : 1)) % 4;
}

void PipeAssembly::GetTurnedCells(std::vector<PipeAssemblyCell>& cells) const {
    cells.clear();
    for (const PipeAssemblyCell& c : Cells)
        cells.push_back({TurnPipeType(c.kind, Turn), TurnCell(c.offset, Turn), c.isOverwriter});
}

void PipeAssembly::GetShadowCells(std::vector<Cell>& cells) const {
    if (IsBomb()) {
        GetBombBlastCells(cells);
        return;
    }
    cells.clear();
    for (const PipeAssemblyCell& c : Cells)
        cells.push_back(TurnCell(c.offset, Turn));
}

PipeAssembly MakePipeAssembly(PipeAssemblyTypes type, int playerIndex) {
    PipeAssembly piece;
    piece.Type = type;
    piece.PlayerIndex = playerIndex;
    const bool overwriter = MakesOverwriterCells(type);
    for (const CatalogueCell& c : GetCatalogueCells(type))
        piece.Cells.push_back({c.kind, c.cell, overwriter});
    return piece;
}

void GetBombBlastCells(std::vector<Cell>& cells) {
    cells.clear();
    // Only the four corners have both distances equal to 2, so 25 - 4 = 21 cells remain.
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            if (std::abs(x) != 2 || std::abs(y) != 2) cells.push_back({x, y});
}

} // namespace pieces
