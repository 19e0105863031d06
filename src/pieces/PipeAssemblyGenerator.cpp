/*
 * Builds the node tree of a piece: the piece itself, a folder for its pipes, an axis marker if it
 * can turn, then the cells. The Create that takes a piece's data does this work, and the other
 * three builders go through it. CreateFromTable and CreateFromPath start from a T00_Custom piece
 * and add their own cells afterwards, as offsets from the axis cell.
 */
#include "pieces/PipeAssemblyGenerator.h"

#include "common/CommonComponent.h"
#include "common/CommonMath.h"
#include "common/ListPool.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeSettings.h"
#include "pieces/PipeUI.h"

#include <stdexcept>

namespace pieces {

using common::Cell;
using common::CommonComponent;

PipeAssemblyUI* PipeAssemblyGenerator::Create(PipeAssemblyTypes type, engine::Node& parent, int playerIndex,
                                              const PieceColors& station, engine::Vec2 cellSize) {
    return Create(MakePipeAssembly(type, playerIndex), parent, station,
                  cellSize); // fails before anything is made
}

PipeAssemblyUI* PipeAssemblyGenerator::Create(const PipeAssembly& data, engine::Node& parent,
                                              const PieceColors& station, engine::Vec2 cellSize) {
    const PipeSettings& settings = PipeSettings::Get();

    auto* piece = CommonComponent::CreateNodeWith<PipeAssemblyUI>("PipeAssemblyUI", parent, cellSize);
    piece->PlayerIndex = data.PlayerIndex;
    piece->Station = station;
    piece->cellSize = cellSize;
    piece->Type = data.Type;
    piece->IsOverwriter = data.IsOverwriter();
    piece->IsRazor = data.IsRazor();
    piece->IsRecycler = data.IsRecycler();
    piece->IsBomb = data.IsBomb();
    piece->ControlInfo.BirthTime = piece->GetTime().time;

    engine::Node* folder = piece->GetNode().AddChild("PipeFolder");
    // The folder is set on the piece before any pipe is added, and HeldPieceLook later lays its
    // own folders over it.
    folder->Stretch();
    piece->PipeFolder = folder;

    // AxisImage is set only here, so it stays unset on a piece that cannot turn.
    if (data.IsRotatable()) {
        auto* axis =
            CommonComponent::CreateNodeWith<engine::Image>("Axis", *piece, cellSize * settings.AxisScale);
        axis->SetSprite(settings.Axis);
        axis->SetColor(settings.AxisColor);
        axis->SetRaycastTarget(false);
        piece->AxisImage = axis;
    }

    for (const PipeAssemblyCell& c : data.Cells) {
        if (c.isOverwriter)
            piece->AddNewOverwriterPipe(c.kind, c.offset.x, c.offset.y);
        else
            piece->AddNewPipe(c.kind, c.offset.x, c.offset.y);
    }
    piece->RefreshNodeRect();
    // The cells above went in with their unturned offsets, and the whole piece is turned here
    // instead. Adding the cells from GetTurnedCells would turn them twice. A Turn of 3 becomes 270
    // degrees.
    if (data.Turn != 0) piece->SetAngle(static_cast<float>(data.Turn * 90));
    return piece;
}

PipeAssemblyUI* PipeAssemblyGenerator::CreateFromTable(IPipeCellSource& table, std::span<const Cell> path,
                                                       Cell axisCell, engine::Node& parent,
                                                       engine::Vec2 cellSize, int playerIndex,
                                                       const PieceColors& station) {
    PipeAssemblyUI* piece = Create(PipeAssemblyTypes::T00_Custom, parent, playerIndex, station, cellSize);
    piece->GetNode().SetLocalPosition(axisCell.Scaled(cellSize));
    // PickUpPipe takes the cell out of the table's grid, so this loop changes the table as well as
    // the piece. With the axis at (3, 3), the cell at (4, 3) gets the offset (1, 0).
    for (const Cell c : path)
        if (PipeUI* pipe = table.PickUpPipe(c)) piece->AddExistingPipe(*pipe, c - axisCell);
    // Create refreshed the rect before these cells were added, so it has to be done again.
    piece->RefreshNodeRect();
    return piece;
}

PipeAssemblyUI* PipeAssemblyGenerator::CreateFromPath(std::span<const Cell> path, Cell cellBeforePath,
                                                      Cell cellAfterPath, const PieceColors& station,
                                                      Cell axisCell, bool showAxis, engine::Node& parent,
                                                      engine::Vec2 cellSize) {
    // Every kind first, so a broken path leaves no half-built piece behind.
    common::PooledList<PipeTypes> kinds;
    for (size_t i = 0; i < path.size(); ++i) {
        // The cells before and after the path stand in as neighbours at its ends. For the path (0,
        // 0), (1, 0) between (-1, 0) and (2, 0), the first cell looks towards (-1, 0) and (1, 0),
        // and its kind joins both openings.
        const Cell previous = i == 0 ? cellBeforePath : path[i - 1];
        const Cell next = i + 1 == path.size() ? cellAfterPath : path[i + 1];
        // The step in from the previous cell enters through the opposite side.
        const PipeTypes towardsPrevious = OpeningTowards(previous - path[i]);
        const PipeTypes towardsNext = OpeningTowards(next - path[i]);
        if (towardsPrevious == PipeTypes::None) throw std::runtime_error("ERROR-1047");
        if (towardsNext == PipeTypes::None) throw std::runtime_error("ERROR-1048");
        kinds->push_back(towardsPrevious | towardsNext);
    }

    PipeAssemblyUI* piece = Create(PipeAssemblyTypes::T00_Custom, parent, 0, station, cellSize);
    // Relies on T00_Custom being a turnable type, since only then has Create made an axis image.
    if (!showAxis) piece->AxisImage->GetNode().SetActive(false);
    // The kinds were collected in path order, one for each cell, so the same index serves both
    // lists.
    for (size_t i = 0; i < path.size(); ++i) {
        const Cell at = path[i] - axisCell;
        piece->AddExistingPipe(*piece->AddNewPipe((*kinds)[i], at.x, at.y), at);
    }
    piece->RefreshNodeRect();
    return piece;
}

} // namespace pieces
