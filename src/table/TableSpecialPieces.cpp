// TableUI: the three one-cell pieces that act on what already lies on the table. The razor
// (lightning for the player) sends water through the path under it, the recycler lifts that path
// or the brick into the player's hand, the bomb clears the cells round it.

#include "table/TableUI.h"

#include "common/ListPool.h"

#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeAssemblyTypes;
using pieces::PipeAssemblyUI;
using pieces::PipeTypes;
using pieces::PipeUI;

namespace {

// The piece's one cell, or null when it is not the one-cell piece of `type`.
PipeUI* SoleCellOf(const PipeAssemblyUI& piece, PipeAssemblyTypes type) {
    return piece.Type == type && piece.PipeUICount() == 1 ? piece.GetFirstPipe() : nullptr;
}

} // namespace

PutResults TableUI::PutRazor(PipeAssemblyUI& razorAss) {
    const PipeUI* razor = SoleCellOf(razorAss, PipeAssemblyTypes::T01_Razor);
    if (!razor) throw std::runtime_error("ERROR-8264");
    const Cell cell = GetCellAtScreenPosition(razorAss.GetNode().Position());
    PipeUI* lying = IsWithinTable(cell) ? GetPipe(cell) : nullptr;
    // A path that touches a running flow starts no flow of its own: the razor stays in the hand
    // then, as when it is put where nothing can carry its water, or the player would be left
    // with no piece and no flow whose end brings the next one.
    if (!lying || !CheckPutPossible(*razor, cell) ||
        !TryCreatingWaterflow(std::span<PipeUI* const>(&lying, 1), razorAss.PlayerIndex, true)) {
        PlayOnce(RazorFailAudio);
        ShowPutRefused(razorAss);
        return PutResults::Failed;
    }
    razorAss.GetNode().Destroy();
    DoThingsAfterPut();
    return PutResults::SuccessCreatedWaterflow;
}

PutResults TableUI::PutRecyclerAndPickUp(PipeAssemblyUI& recyclerAss, engine::Node& newParent) {
    const PipeUI* recycler = SoleCellOf(recyclerAss, PipeAssemblyTypes::T02_Recycler);
    if (!recycler) throw std::runtime_error("ERROR-8264");
    const Cell cell = GetCellAtScreenPosition(recyclerAss.GetNode().Position());
    // The whole chain through the cell (none for a brick): a chain that reaches a running flow
    // stays, as the razor would refuse it, or that flow would end on pipes that are no longer the
    // table's.
    common::PooledList<Cell> path;
    if (!model.CanRecycle(cell, *path)) {
        PlayPutFailAudioFor(recyclerAss);
        ShowPutRefused(recyclerAss);
        return PutResults::Failed;
    }

    const int player = recyclerAss.PlayerIndex;
    if (model.PipeAt(cell) == PipeTypes::Brick) {
        const Cell brick[] = {cell};
        PipeAssemblyUI* piece = pieces::PipeAssemblyGenerator::CreateFromTable(*this, brick, cell, newParent,
                                                                               CellSize, player, Colors());
        piece->Type = PipeAssemblyTypes::T32_Brick1;
    } else {
        pieces::PipeAssemblyGenerator::CreateFromTable(*this, *path, cell, newParent, CellSize, player,
                                                       Colors());
        for (const Cell c : *path)
            RefreshCellOnAllLayers(c);
    }
    IncreaseTimeLeftImmediatelly(false);
    PlayOnce(RecyclerAudio);
    recyclerAss.GetNode().Destroy();
    DoThingsAfterPut();
    return PutResults::SuccessImmediatelly;
}

PutResults TableUI::PutBomb(PipeAssemblyUI& bombAss) {
    const PipeUI* bomb = SoleCellOf(bombAss, PipeAssemblyTypes::T39_Bomb);
    if (!bomb) throw std::runtime_error("ERROR-8560");
    const Cell cell = GetCellAtScreenPosition(bombAss.GetNode().Position());
    if (!CheckPutPossible(*bomb, cell)) {
        PlayOnce(BombFailAudio);
        ShowPutRefused(bombAss);
        return PutResults::Failed;
    }
    PlayOnce(BombAudio);

    static const std::string noScore;
    common::PooledList<Cell> blast, targets;
    bombAss.GetShadowCells(*blast);
    model.FindBombTargets(cell, *blast, *targets);
    for (const Cell target : *targets) {
        const engine::Ref<PipeUI> one[] = {pipeArray[target]};
        CreateFallingPipeAssemblyUI(one, {0, 0, 0, 1}, false, 0, &noScore, false);
    }

    const int player = bombAss.PlayerIndex;
    bombAss.GetNode().Destroy();
    IncreaseTimeLeftImmediatelly(false);
    DoThingsAfterPut();
    CheckIfNoFloorTilesAbovePictureButThereArePipes();
    if (!IsTutorialMode && !IsCompleted()) CreateRandomPipeAssembly(player);
    return PutResults::SuccessImmediatelly;
}

} // namespace table
