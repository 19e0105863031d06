// TableUI: putting pieces. The cell rule, a whole piece of ordinary or overwriter pipes, one cell
// on and off the table, and the bookkeeping after every accepted put.

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "common/CommonMath.h"
#include "common/DurationStringCache.h"
#include "engine/core/Format.h"
#include "table/model/TableInvariants.h"

#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeTypes;
using pieces::PipeUI;

// (2, 0), (3, 1), (5, 2): pieces of 1-2 cells give 0, of 3-4 cells 1, of 5 or more 2.
const common::FunctionInt TableUI::FuncPipeAssemblySizeToSoundIndex{2, 0, 3, 1, 5, 2};

// The model decides first and the view follows. A refused piece stays with its player, and only
// the fail sound and the refusal effect are played. An accepted one is taken apart into single
// pipes on the table, after which either water starts or the player's next piece is shown.
PutResults TableUI::PutPipeAssembly(pieces::PipeAssemblyUI& piece) {
    const int playerIndex = piece.PlayerIndex;
    MirrorTurn(piece);
    // This is the member itself, not a copy: DoThingsAfterPut reads and updates the same outcome.
    TableModel::PutOutcome& outcome = putOutcome;
    if (!model.LayPiece(playerIndex, GetCellAtScreenPosition(piece.GetNode().Position()), outcome)) {
        PlayPutFailAudioFor(piece);
        ShowPutRefused(piece);
        return PutResults::Failed;
    }

    // The cells turned into the table's orientation, in the model's order.
    const std::vector<PipeUI*> cells = piece.GetAllPipeUIs();
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetCell(outcome.cells[i]);
        ShowPipe(*cells[i]);
    }
    PlaySoundOf(outcome);
    ShowPutDone(cells);
    // ShowPipe has moved the pipes under PipeLayer, so they outlive the piece's node.
    piece.GetNode().Destroy();

    DoThingsAfterPut();
    // A completed table stops here: FinishPut is not called, so this put starts no water and
    // brings no next piece.
    if (IsCompleted()) return PutResults::SuccessImmediatelly;
    // The flow id is read only after this call. When it is not 0, no next piece is shown here; it
    // is dealt when the flow ends.
    model.FinishPut(playerIndex, outcome);
    if (outcome.flowId != 0) {
        ShowWaterflow(outcome, false);
        return PutResults::SuccessCreatedWaterflow;
    }
    ShowTimeLeft(false); // refilled
    if (model.PieceOf(playerIndex)) HoldBackUntilPutShown(ShowDealtPipeAssembly(playerIndex));
    return PutResults::SuccessImmediatelly;
}

// Puts a single pipe on the cell it already carries. On refusal it returns before model or view is
// changed.
bool TableUI::PutPipe(PipeUI& pipe) {
    const Cell cell = pipe.Cell();
    if (!CheckPutPossible(pipe, cell)) return false;
    model.SetPipe(cell, pipe.Type()); // over whatever an overwriter finds there
    ShowPipe(pipe);
    return true;
}

// The view's half of laying a pipe; the model must already have it. The pipe must not yet be the
// one registered at its cell, or it would be destroyed as the overwritten one.
void TableUI::ShowPipe(PipeUI& pipe) {
    const Cell cell = pipe.Cell();
    if (PipeUI* overwritten = pipeArray[cell].Get()) overwritten->GetNode().Destroy();

    engine::Node& node = pipe.GetNode();
    node.SetParent(PipeLayer.Get());
    // Clears the rotation left from a turned piece, as the pipe's cell and type are already in the
    // table's orientation.
    node.SetLocalRotation({});
    AlignNodeToCell(node, cell);

    pipe.SetWaterFillAmountToZero();
    // Once laid, an overwriter is an ordinary pipe.
    pipe.IsOverwriter = false;
    pipe.RefreshMainColor(Colors());
    pipeArray[cell] = &pipe;
    RefreshCellOnAllLayers(cell);
    CheckAndCollectCoinIfAny(cell);
}

// Takes the pipe off model and table but leaves its node alive, so the caller must place or
// destroy it. An empty cell gives null.
PipeUI* TableUI::PickUpPipe(Cell cell) {
    PipeUI* pipe = pipeArray[cell].Get();
    model.RemovePipe(cell);
    pipeArray[cell] = nullptr;
    RefreshCellOnAllLayers(cell);
    return pipe;
}

void TableUI::DestroyPipeOnCell(Cell cell) {
    if (PipeUI* pipe = PickUpPipe(cell)) pipe->GetNode().Destroy();
}

// The model's bookkeeping after the put, then what it shows.
void TableUI::DoThingsAfterPut() {
    model.AfterPut(putOutcome);
    ShowAfterPut(putOutcome);
    CheckModel();
}

// Shows what AfterPut wrote into the outcome, so it must run after that call.
void TableUI::ShowAfterPut(const TableModel::PutOutcome& outcome) {
    if (TextDebug)
        TextDebug->SetText(engine::Format("PutCounter: {0}  PlayTime: {1}", model.PutCounter(),
                                          common::DurationStringCache::ToString(model.PlayTimeSec())));
    ShowCellBonusNews(outcome.bonusNews);
    if (model.IsBlockingCheckDue(PlayerCount())) CheckIfNoFloorTilesAbovePictureButThereArePipes();
    if (outcome.completed) ShowPictureCompleted();
    RefreshRailColor();
    if (GameWindow) GameWindow->RefreshBackButtonAndPauseButton();
}

// Compares view and model in debug builds and does nothing when NDEBUG is defined. Since
// PutPipeAssembly reaches it before FinishPut, the view must match the model at that point too,
// with the piece just put gone from both.
void TableUI::CheckModel() const {
#ifndef NDEBUG
    std::vector<std::string> broken = CheckInvariants(model);
    CheckCellBonusView(broken);
    // Each running flow's pipes lie on the table at its cells in the model.
    if (waterflowList.size() != model.Flows().size()) broken.push_back("the flows shown are not the model's");
    for (const auto& flow : waterflowList) {
        const std::vector<Cell>& cells = flow->Flow().Path;
        for (size_t i = 0; i < flow->Path.size(); ++i) {
            const PipeUI* pipe = flow->Path[i].Get();
            // The order of the tests matters: a missing pipe, or a flow with more pipes than the
            // model has cells, is caught before either is used.
            if (!pipe || i >= cells.size() || pipe->Cell() != cells[i] || pipeArray[cells[i]] != pipe)
                broken.push_back("a flow holds a pipe that is not on the table");
        }
    }
    // Each player's piece shown is the model's.
    for (int player = 0; player < PlayerCount(); ++player) {
        const pieces::PipeAssemblyUI* shown = GetPlayerPipeAssembly(player);
        const pieces::PipeAssembly* held = model.PieceOf(player);
        // Both sides must have a piece or neither. Type and number of pipes are compared, but not
        // place or angle.
        if ((shown == nullptr) != (held == nullptr) ||
            (shown &&
             (shown->Type != held->Type || shown->PipeUICount() != static_cast<int>(held->Cells.size()))))
            broken.push_back("player " + std::to_string(player) + " holds another piece than the model's");
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::string cell = "cell " + std::to_string(x) + ", " + std::to_string(y);
            const PipeUI* pipe = pipeArray.At(x, y).Get();
            // A cell without a pipe counts as None, so a pipe known only to the model is found as
            // well.
            if ((pipe ? pipe->Type() : PipeTypes::None) != model.PipeAt({x, y}))
                broken.push_back(cell + " shows another kind than the model's");
            // The picture's pieces are the model's at once and appear one by one.
            if (static_cast<bool>(floorArray.At(x, y)) != model.HasFloor({x, y}) ||
                (pictureArray.At(x, y) && !model.HasPicture({x, y})))
                broken.push_back(cell + " shows another floor or picture than the model's");
            // Compared exactly, so the view must be given the model's own water value and not one
            // worked out separately.
            if (pipe && pipe->GetWaterFillAmount() != model.WaterAt({x, y}))
                broken.push_back(cell + " shows other water than the model's");
        }
    // All differences are gathered first and thrown as one message, such as "ERROR-6404; cell 2, 3
    // shows other water than the model's".
    if (broken.empty()) return;
    std::string text = "ERROR-6404";
    for (const std::string& b : broken)
        text += "; " + b;
    throw std::runtime_error(text);
#endif
}

// Plays at most one sound. A refused put is silent here because PutPipeAssembly calls
// PlayPutFailAudioFor instead.
void TableUI::PlaySoundOf(const TableModel::PutOutcome& outcome) const {
    using S = TableModel::PutSounds;
    switch (outcome.sound) {
    case S::Put:
        return PlayOnce(PutAudio);
    case S::PutOverwrite:
        return PlayOnce(PutOverwrite);
    case S::RazorFail:
        return PlayOnce(RazorFailAudio);
    case S::Recycler:
        return PlayOnce(RecyclerAudio);
    case S::Bomb:
        return PlayOnce(BombAudio);
    case S::BombFail:
        return PlayOnce(BombFailAudio);
    case S::PutFail: // by the size of the piece, which the caller knows
    case S::None:
        return;
    }
}

// Larger pieces use later clips. With three clips, 4 pipes play the one at index 1 and 6 pipes the
// one at index 2; with two clips, the clamp brings 6 pipes down to index 1. With fewer than two
// clips nothing is played.
void TableUI::PlayPutFailAudioFor(const pieces::PipeAssemblyUI& piece) const {
    const int count = static_cast<int>(PutFailAudios.size());
    if (count < 2) return;
    const int index =
        common::CommonMath::Clamp(FuncPipeAssemblySizeToSoundIndex.Get(piece.PipeUICount()), 0, count - 1);
    PlayOnce(PutFailAudios[static_cast<size_t>(index)]);
}

} // namespace table
