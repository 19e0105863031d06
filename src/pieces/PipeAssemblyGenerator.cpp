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
    const auto cells = GetCatalogueCells(type); // fails before anything is made
    const PipeSettings& settings = PipeSettings::Get();

    auto* piece = CommonComponent::CreateNodeWith<PipeAssemblyUI>("PipeAssemblyUI", parent, cellSize);
    piece->PlayerIndex = playerIndex;
    piece->Station = station;
    piece->cellSize = cellSize;
    piece->Type = type;
    piece->IsOverwriter = IsOverwriter(type);
    piece->IsRecycler = piece->IsRazor = piece->IsBomb = false;
    piece->ControlInfo.BirthTime = piece->GetTime().time;

    engine::Node* folder = piece->GetNode().AddChild("PipeFolder");
    folder->Stretch();
    piece->PipeFolder = folder;

    if (IsRotatable(type)) {
        auto* axis =
            CommonComponent::CreateNodeWith<engine::Image>("Axis", *piece, cellSize * settings.AxisScale);
        axis->SetSprite(settings.Axis);
        axis->SetColor(settings.AxisColor);
        axis->SetRaycastTarget(false);
        piece->AxisImage = axis;
    }

    const bool overwriterCells = MakesOverwriterCells(type);
    for (const CatalogueCell& c : cells) {
        if (overwriterCells)
            piece->AddNewOverwriterPipe(c.kind, c.cell.x, c.cell.y);
        else
            piece->AddNewPipe(c.kind, c.cell.x, c.cell.y);
    }

    piece->IsRazor = type == PipeAssemblyTypes::T01_Razor;
    piece->IsRecycler = type == PipeAssemblyTypes::T02_Recycler;
    piece->IsBomb = type == PipeAssemblyTypes::T39_Bomb;
    piece->RefreshNodeRect();
    return piece;
}

PipeAssemblyUI* PipeAssemblyGenerator::CreateRandom(common::Pcg32& random, engine::Node& parent,
                                                    int playerIndex, const PieceColors& station,
                                                    engine::Vec2 cellSize) const {
    const int type =
        common::CommonMath::GetRandomIntByRatios(random, GetPoolWeights(currentPipeAssemblyPool));
    return Create(static_cast<PipeAssemblyTypes>(type), parent, playerIndex, station, cellSize);
}

PipeAssemblyUI* PipeAssemblyGenerator::CreateIndroducingPipeAssembly(engine::Node& parent, int playerIndex,
                                                                     const PieceColors& station,
                                                                     engine::Vec2 cellSize) const {
    return Create(GetIntroducingType(currentPipeAssemblyPool, playerIndex), parent, playerIndex, station,
                  cellSize);
}

void PipeAssemblyGenerator::RefreshPipeAssemblyPoolIfUserNeedsHelp(PipeAssemblyPools defaultPipeAssemblyPool,
                                                                   double tableFillAmount,
                                                                   double badCellsPercentage) {
    currentPipeAssemblyPool = GetPoolForHelp(defaultPipeAssemblyPool, tableFillAmount, badCellsPercentage);
}

PipeAssemblyUI* PipeAssemblyGenerator::CreateFromTable(IPipeCellSource& table, std::span<const Cell> path,
                                                       Cell axisCell, engine::Node& parent,
                                                       engine::Vec2 cellSize, int playerIndex,
                                                       const PieceColors& station) {
    PipeAssemblyUI* piece = Create(PipeAssemblyTypes::T00_Custom, parent, playerIndex, station, cellSize);
    piece->GetNode().SetLocalPosition(axisCell.Scaled(cellSize));
    for (const Cell c : path)
        if (PipeUI* pipe = table.PickUpPipe(c)) piece->AddExistingPipe(*pipe, c - axisCell);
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
    if (!showAxis) piece->AxisImage->GetNode().SetActive(false);
    for (size_t i = 0; i < path.size(); ++i) {
        const Cell at = path[i] - axisCell;
        piece->AddExistingPipe(*piece->AddNewPipe((*kinds)[i], at.x, at.y), at);
    }
    piece->RefreshNodeRect();
    return piece;
}

} // namespace pieces
