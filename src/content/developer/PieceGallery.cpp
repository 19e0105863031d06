/*
 * Lays out one piece of each type in a centred grid and fills its pipes with water up to a given
 * level. BuildPieceGallery works out the cell size from the parent's size, makes a slot per type,
 * creates the piece in it and centres it. RunWater then walks the finished piece from an open end,
 * pipe by pipe, looking neighbours up with PipeAt.
 */
#include "content/developer/PieceGallery.h"

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "common/ListPool.h"
#include "content/scenes/PieceArt.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"

#include <algorithm>

namespace content {

using common::Cell;
using pieces::PipeTypes;
using pieces::PipeUI;

namespace {
constexpr int SLOT_CELLS = 6; // the longest shape is 5 cells: one cell of room around it

// Returns null when no pipe lies on the cell, which RunWater uses both to spot an end and to stop.
PipeUI* PipeAt(std::span<PipeUI* const> pipes, Cell cell) {
    const auto it = std::find_if(pipes.begin(), pipes.end(), [cell](PipeUI* p) { return p->Cell() == cell; });
    return it == pipes.end() ? nullptr : *it;
}

// Runs water `level` of the way along the piece's one path, starting at the first end found.
void RunWater(pieces::PipeAssemblyUI& piece, float level) {
    common::PooledList<PipeUI*> pipes;
    for (size_t i = 0; i < piece.PipeFolder->ChildCount(); ++i)
        if (PipeUI* pipe = piece.PipeFolder->Child(i)->GetComponent<PipeUI>(); pipe && IsPipe(pipe->Type()))
            pipes->push_back(pipe);
    // With no pipes there is no path to fill.
    if (pipes->empty()) return;

    // An end: an opening that leads out of the piece; the water comes in through it.
    PipeUI* at = nullptr;
    // The cell the water comes from; at the start it lies just outside the piece.
    Cell from;
    for (PipeUI* pipe : *pipes)
        for (const Cell step : {Cell{0, 1}, Cell{0, -1}, Cell{-1, 0}, Cell{1, 0}})
            if (!at && HasFlag(pipe->Type(), pieces::OpeningTowards(step)) &&
                !PipeAt(*pipes, pipe->Cell() + step)) {
                at = pipe;
                from = pipe->Cell() + step;
            }

    // The level in pipes: 0.5 on a path of 5 gives 2.5, so the pipes fill 1, 1, 0.5, 0 and 0.
    const float filledCells = level * static_cast<float>(pipes->size());
    for (int i = 0; at; ++i) {
        const float amount = std::clamp(filledCells - static_cast<float>(i), 0.0f, 1.0f);
        at->SetWaterFillAmount(amount, at->Cell() - from);
        // Takes away the opening the water entered by, which leaves the one it goes out through.
        const auto out = static_cast<PipeTypes>(static_cast<int>(at->Type()) &
                                                ~static_cast<int>(pieces::OpeningTowards(from - at->Cell())));
        // Has to be set before `at` moves on, as the next lookup starts from it. Past the far end
        // PipeAt gives null and the walk ends.
        from = at->Cell();
        at = PipeAt(*pipes, from + pieces::StepThrough(out));
    }
}
} // namespace

engine::Node* BuildPieceGallery(engine::Node& parent, const pieces::PieceColors& colors, float waterLevel) {
    if (!pieces::PipeSettings::The) CreatePipeSettings(parent);

    engine::Node* gallery = parent.AddChild("PieceGallery");
    gallery->Stretch();
    // Read after stretching and only once, so a later change of the parent's size does not lay the
    // grid out again.
    const engine::Vec2 area = gallery->Size();
    const int columns = area.x >= area.y ? 8 : 5;
    // Rounds up, so a last row that is only partly filled still counts.
    const int rows = (pieces::PIPE_ASSEMBLY_TYPE_COUNT + columns - 1) / columns;
    // The tighter direction decides: 1920 × 1080 gives min(1920 / 48, 1080 / 30) = 36. The floor
    // of 1 keeps the size positive on an empty parent.
    const float cell = std::max(1.0f, std::min(area.x / static_cast<float>(columns * SLOT_CELLS),
                                               area.y / static_cast<float>(rows * SLOT_CELLS)));
    const float slot = cell * SLOT_CELLS;

    for (int t = 0; t < pieces::PIPE_ASSEMBLY_TYPE_COUNT; ++t) {
        const auto type = static_cast<pieces::PipeAssemblyTypes>(t);
        engine::Node* slotNode = gallery->AddChild(pieces::PipeAssemblyTypeText(type));
        slotNode->SetSizeDelta({slot, slot});
        const int column = t % columns, row = t / columns;
        slotNode->SetLocalPosition({(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * slot,
                                    (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * slot});

        pieces::PipeAssemblyUI* piece =
            pieces::PipeAssemblyGenerator::Create(type, *slotNode, 0, colors, {cell, cell});
        // Moves the middle of the piece's rectangle, wherever its origin lies, onto the slot's
        // centre.
        piece->GetNode().SetLocalPosition(-piece->GetNode().LocalRect().Center());
        RunWater(*piece, waterLevel);
    }
    return gallery;
}

} // namespace content
