// TableUI: the three one-cell pieces that act on what already lies on the table. The razor
// (lightning for the player) sends water through the path under it, the recycler lifts that path
// or the brick into the player's hand, the bomb clears the cells round it.

#include "table/TableUI.h"

namespace table {

using common::Cell;
using pieces::PipeAssemblyUI;
using pieces::PipeUI;

PutResults TableUI::PutRazor(PipeAssemblyUI& razorAss) {
    TableModel::PutOutcome& outcome = putOutcome;
    if (!model.StrikeRazor(razorAss.PlayerIndex, GetCellAtScreenPosition(razorAss.GetNode().Position()),
                           outcome)) {
        PlaySoundOf(outcome);
        ShowPutRefused(razorAss);
        return PutResults::Failed;
    }
    ShowWaterflow(outcome, true);
    razorAss.GetNode().Destroy();
    DoThingsAfterPut();
    return PutResults::SuccessCreatedWaterflow;
}

PutResults TableUI::PutRecyclerAndPickUp(PipeAssemblyUI& recyclerAss, engine::Node& newParent) {
    const int player = recyclerAss.PlayerIndex;
    const Cell cell = GetCellAtScreenPosition(recyclerAss.GetNode().Position());
    TableModel::PutOutcome& outcome = putOutcome;
    if (!model.LiftForRecycler(player, cell, outcome)) {
        PlayPutFailAudioFor(recyclerAss);
        ShowPutRefused(recyclerAss);
        return PutResults::Failed;
    }
    // The lifted cells' own nodes travel into the player's new piece.
    PipeAssemblyUI* piece = pieces::PipeAssemblyGenerator::CreateFromTable(
        *this, outcome.cells, cell, newParent, CellSize, player, Colors());
    piece->Type = model.PieceOf(player)->Type;
    ShowTimeLeft(false); // refilled
    PlaySoundOf(outcome);
    recyclerAss.GetNode().Destroy();
    DoThingsAfterPut();
    return PutResults::SuccessImmediatelly;
}

PutResults TableUI::PutBomb(PipeAssemblyUI& bombAss) {
    const int player = bombAss.PlayerIndex;
    TableModel::PutOutcome& outcome = putOutcome;
    const bool blasted =
        model.BlastBomb(player, GetCellAtScreenPosition(bombAss.GetNode().Position()), outcome);
    PlaySoundOf(outcome);
    if (!blasted) {
        ShowPutRefused(bombAss);
        return PutResults::Failed;
    }

    // The bomb has left the hand before its targets fall, each on its own.
    bombAss.GetNode().Destroy();
    static const std::string noScore;
    for (const Cell target : outcome.cells) {
        const engine::Ref<PipeUI> one[] = {pipeArray[target]};
        CreateFallingPipeAssemblyUI(one, {0, 0, 0, 1}, false, 0, &noScore, false);
    }

    ShowTimeLeft(false); // refilled
    DoThingsAfterPut();
    CheckIfNoFloorTilesAbovePictureButThereArePipes();
    if (!IsTutorialMode && !IsCompleted()) CreateRandomPipeAssembly(player);
    return PutResults::SuccessImmediatelly;
}

} // namespace table
