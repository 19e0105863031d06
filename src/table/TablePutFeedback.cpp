// TableUI: what a put looks like. An accepted put glows on its cells and the next piece waits
// until that has been seen; a refused piece shakes and the cells that refuse it flash; and the
// shadow of a piece marks, while it is held, the cells where it cannot go. All of it asks the
// model's put rule, cell by cell.

#include "table/TableUI.h"

#include "effects/CellFlash.h"
#include "effects/DelayedFadeIn.h"
#include "effects/Shake.h"

#include <algorithm>

namespace table {

using common::Cell;
using pieces::PipeAssemblyUI;
using pieces::PipeUI;

namespace {
// A refused piece shakes by this share of a cell each way.
constexpr float SHAKE_CELLS = 0.12f;
} // namespace

void TableUI::ShowPutRefused(PipeAssemblyUI& piece) {
    const Cell anchor = GetCellAtScreenPosition(piece.GetNode().Position());
    MirrorTurn(piece);
    model.FindRefusedCells(piece.PlayerIndex, anchor, refusedCells);
    // The special pieces refuse by more than the cell rule (the lightning needs a pipe to run
    // through, the recycler a path free of water): then their own cell is the one that refuses.
    if (refusedCells.empty()) refusedCells.push_back(anchor);
    for (const Cell cell : refusedCells)
        effects::CellFlash::Create(*FallingFolder, ShadowSprite, GetLocalPositionOfCell(cell), CellSize,
                                   effects::CellFlash::REFUSED);
    effects::Shake::Start(*piece.PipeFolder, SHAKE_CELLS * CellSize.x);
}

void TableUI::ShowPutDone(std::span<PipeUI* const> cells) {
    for (const PipeUI* pipe : cells)
        effects::CellFlash::Create(*FallingFolder, ShadowSprite, GetLocalPositionOfCell(pipe->Cell()),
                                   CellSize, effects::CellFlash::PUT);
}

void TableUI::HoldBackUntilPutShown(PipeAssemblyUI* next) {
    if (next) effects::DelayedFadeIn::Start(*next, effects::CellFlash::PUT.seconds);
}

bool TableUI::IsShown(const PipeAssemblyUI& piece) {
    return piece.GetNode().ActiveSelf() && piece.Alpha() > 0;
}

void TableUI::MarkIfRefused(engine::Image& shadow, Cell cell) const {
    const bool refused = std::find(refusedCells.begin(), refusedCells.end(), cell) != refusedCells.end();
    engine::Node& node = shadow.GetNode();
    engine::Node* mark = node.ChildCount() > 0 ? node.Child(0) : nullptr;
    if (!mark && refused) {
        auto* image = CreateNodeWith<engine::Image>("Refused", node);
        image->SetSprite(ShadowRefusedSprite);
        image->SetRaycastTarget(false);
        mark = &image->GetNode();
    }
    if (mark) mark->SetActive(refused);
}

} // namespace table
