// TableModel: the players' pieces, the pool they are dealt from, and the put operations. A put
// goes down whole or not at all; what it did comes back as a PutOutcome for the view to show.

#include "table/model/TableModel.h"

#include "common/CommonMath.h"
#include "common/EnumText.h"

#include <istream>
#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeAssembly;
using pieces::PipeAssemblyTypes;
using pieces::PipeTypes;

namespace {
// Guards the indexing of hands: -1 and MAX_PLAYERS are both refused. The callers decide what a
// refusal means: a null, an exception or nothing done.
bool IsPlayer(int playerIndex) {
    return playerIndex >= 0 && playerIndex < TableModel::MAX_PLAYERS;
}

// The piece's one cell, or null when it is not the one-cell piece it must be.
const pieces::PipeAssemblyCell* SoleCell(const PipeAssembly& piece, bool isRightType) {
    // The pointer leads into the piece itself, so it has to be used before the hand holding that
    // piece is reset or refilled.
    return isRightType && piece.Cells.size() == 1 ? &piece.Cells.front() : nullptr;
}
} // namespace

const PipeAssembly* TableModel::PieceOf(int playerIndex) const {
    return IsPlayer(playerIndex) && hands[playerIndex] ? &*hands[playerIndex] : nullptr;
}

// The throwing counterpart of PieceOf, for operations that need a piece in the hand. The caller's
// error code goes in front of the player number, so the message tells which operation failed. The
// result refers to the hand's own piece and dangles once that hand is reset.
PipeAssembly& TableModel::HeldPiece(int playerIndex, std::string_view error) {
    if (!IsPlayer(playerIndex) || !hands[playerIndex])
        throw std::runtime_error(std::string(error) + " player " + std::to_string(playerIndex));
    return *hands[playerIndex];
}

// Works from stationPool rather than from currentPool, so the help chosen after one put does not
// build on the last. It reads the fill and bad cell figures, which is why AfterPut refreshes the
// statistics first.
void TableModel::RefreshPoolIfPlayerNeedsHelp() {
    currentPool = pieces::GetPoolForHelp(stationPool, tableFillAmount, badCellsPercentage);
}

const PipeAssembly& TableModel::DealPiece(int playerIndex) {
    // While putCounter is 0 the type follows from the pool and the player, and no number is drawn
    // from random here. Later the drawn index is cast straight to a type, so the pool's weights
    // must stand in the order of PipeAssemblyTypes.
    const PipeAssemblyTypes type =
        putCounter == 0 ? pieces::GetIntroducingType(currentPool, playerIndex)
                        : static_cast<PipeAssemblyTypes>(common::CommonMath::GetRandomIntByRatios(
                              random, pieces::GetPoolWeights(currentPool)));
    return GivePiece(playerIndex, type);
}

const PipeAssembly& TableModel::GivePiece(int playerIndex, PipeAssemblyTypes type) {
    return GivePiece(pieces::MakePipeAssembly(type, playerIndex));
}

// The piece names its own player, and that index picks the hand. A piece already held there is
// replaced, and references to it die with it.
const PipeAssembly& TableModel::GivePiece(PipeAssembly piece) {
    const int player = piece.PlayerIndex;
    if (!IsPlayer(player)) throw std::runtime_error("ERROR-6405 player " + std::to_string(player));
    return hands[player].emplace(std::move(piece));
}

void TableModel::DropPiece(int playerIndex) {
    if (IsPlayer(playerIndex)) hands[playerIndex].reset();
}

void TableModel::DropPieces() {
    for (std::optional<PipeAssembly>& hand : hands)
        hand.reset();
}

void TableModel::SetPieceTurn(int playerIndex, int32_t turn) {
    PipeAssembly& piece = HeldPiece(playerIndex, "ERROR-6405");
    // Turns are kept as 0 to 3, the range ReadPieceLine accepts: a turn of 5 is stored as 1. A
    // piece that cannot rotate keeps the turn it has.
    if (piece.IsRotatable()) piece.Turn = common::CommonMath::SafeModuloInt(turn, 4);
}

void TableModel::TurnPiece(int playerIndex, bool clockwise) {
    HeldPiece(playerIndex, "ERROR-6405").TurnByQuarter(clockwise);
}

// ---- Puts ----------------------------------------------------------------------------------------

TableModel::PutOutcome TableModel::PutPiece(int playerIndex, Cell anchor, float unsteppedSec) {
    PutOutcome outcome;
    // A refused put returns before AfterPut, so it is not counted, deals nothing and leaves the
    // piece in the hand.
    if (!LayPiece(playerIndex, anchor, outcome)) return outcome;
    // outcome.coins gets just the coins collected at once. The others wait in pendingCoins until
    // Step collects them and reports them through its events.
    for (const Cell c : outcome.cells)
        if (const std::optional<CollectedCoin> coin = CollectCoinUnderPut(c, unsteppedSec))
            outcome.coins.push_back(*coin);
    AfterPut(outcome);
    FinishPut(playerIndex, outcome);
    return outcome;
}

TableModel::PutOutcome TableModel::PutRazor(int playerIndex, Cell anchor) {
    PutOutcome outcome;
    // Nothing is dealt here: StrikeRazor has emptied the hand and started a flow, and Step deals
    // the next piece when that flow ends.
    if (StrikeRazor(playerIndex, anchor, outcome)) AfterPut(outcome);
    return outcome;
}

TableModel::PutOutcome TableModel::PutRecycler(int playerIndex, Cell anchor) {
    PutOutcome outcome;
    // No deal follows, because the lifted pipes have taken the recycler's place in the hand.
    if (LiftForRecycler(playerIndex, anchor, outcome)) AfterPut(outcome);
    return outcome;
}

TableModel::PutOutcome TableModel::PutBomb(int playerIndex, Cell anchor) {
    PutOutcome outcome;
    if (!BlastBomb(playerIndex, anchor, outcome)) return outcome;
    std::vector<KickedTile> kicked;
    // One cell a call, so a pipe is gone and the statistics are fresh before the next cell's tile
    // is kicked. The points are added to the score inside DropPipes; the list of kicked tiles is
    // not passed on.
    for (const Cell c : outcome.cells)
        DropPipes({&c, 1}, kicked);
    AfterPut(outcome);
    // A bomb starts no flow that could bring the next piece later, so it is dealt now, from the
    // pool AfterPut has just refreshed. A completed picture has emptied the hands for good.
    if (!completed) DealIfDealing(playerIndex);
    return outcome;
}

TableModel::PutOutcome TableModel::Play(const Move& move, float unsteppedSec) {
    // Throws when the player holds nothing, so PieceOf cannot return null on the next line.
    SetPieceTurn(move.playerIndex, move.turn);
    const PipeAssembly& piece = *PieceOf(move.playerIndex);
    if (piece.IsRazor()) return PutRazor(move.playerIndex, move.anchor);
    if (piece.IsRecycler()) return PutRecycler(move.playerIndex, move.anchor);
    if (piece.IsBomb()) return PutBomb(move.playerIndex, move.anchor);
    return PutPiece(move.playerIndex, move.anchor, unsteppedSec);
}

// Leaves the turned cells in scratchPieceCells, where LayPiece picks them up. With an empty hand
// the list comes back empty too and the scratch cells are stale, so an empty list alone does not
// mean a put is possible.
void TableModel::FindRefusedCells(int playerIndex, Cell anchor, std::vector<Cell>& refused) {
    refused.clear();
    const PipeAssembly* piece = PieceOf(playerIndex);
    if (!piece) return;
    piece->GetTurnedCells(scratchPieceCells);
    for (const PieceCell& c : scratchPieceCells)
        if (!CheckPutPossible(c.kind, c.isOverwriter, anchor + c.offset))
            refused.push_back(anchor + c.offset);
}

bool TableModel::LayPiece(int playerIndex, Cell anchor, PutOutcome& outcome) {
    const PipeAssembly& piece = HeldPiece(playerIndex, "ERROR-6405");
    if (piece.IsRecycler()) throw std::runtime_error("ERROR-3198");
    if (piece.IsRazor()) throw std::runtime_error("ERROR-2819");
    if (piece.IsBomb()) throw std::runtime_error("ERROR-2820");

    outcome = {};
    // The cells are all checked before the first one is set, which is what makes the put whole or
    // nothing. The refused cells stay in outcome.blocking for the caller.
    FindRefusedCells(playerIndex, anchor, outcome.blocking);
    if (!outcome.blocking.empty()) {
        outcome.sound = PutSounds::PutFail;
        return false;
    }

    StartCoinRow();
    for (const PieceCell& c : scratchPieceCells) { // the turned cells FindRefusedCells looked at
        SetPipe(anchor + c.offset, c.kind);        // over whatever an overwriter finds there
        outcome.cells.push_back(anchor + c.offset);
    }
    // Has to come before the hand is reset, since piece refers to what the hand holds.
    outcome.sound = piece.IsOverwriter() ? PutSounds::PutOverwrite : PutSounds::Put;
    outcome.result = PutResults::SuccessImmediatelly;
    hands[playerIndex].reset();
    return true;
}

bool TableModel::StrikeRazor(int playerIndex, Cell anchor, PutOutcome& outcome) {
    const PipeAssembly& piece = HeldPiece(playerIndex, "ERROR-8264");
    const PieceCell* razor = SoleCell(piece, piece.IsRazor());
    if (!razor) throw std::runtime_error("ERROR-8264");
    outcome = {};
    // A path that touches a running flow starts no flow of its own: the razor stays in the hand
    // then, as when it is put where nothing can carry its water, or the player would be left
    // with no piece and no flow whose end brings the next one.
    const Cell target[] = {anchor};
    // The order matters: the table's bounds are tested before the cell is looked up, and
    // StartFlowOfPut comes last because it changes the model. An id of 0 means that no flow
    // started.
    if (!IsWithinTable(anchor) || !HasPipe(anchor) ||
        !CheckPutPossible(razor->kind, razor->isOverwriter, anchor) ||
        (outcome.flowId = StartFlowOfPut(target, true, playerIndex)) == 0) {
        outcome.sound = PutSounds::RazorFail;
        return false;
    }
    outcome.cells.push_back(anchor);
    outcome.result = PutResults::SuccessCreatedWaterflow;
    hands[playerIndex].reset();
    return true;
}

bool TableModel::LiftForRecycler(int playerIndex, Cell anchor, PutOutcome& outcome) {
    const PipeAssembly& piece = HeldPiece(playerIndex, "ERROR-8264");
    if (!SoleCell(piece, piece.IsRecycler())) throw std::runtime_error("ERROR-8264");
    outcome = {};
    // The whole chain through the cell (none for a brick): a chain that reaches a running flow
    // stays, as the razor would refuse it, or that flow would end on pipes that are no longer the
    // table's.
    if (!CanRecycle(anchor, outcome.cells)) {
        outcome.cells.clear();
        outcome.sound = PutSounds::PutFail;
        return false;
    }
    PipeAssembly lifted;
    lifted.PlayerIndex = playerIndex;
    // CanRecycle lists no cells for a brick, so the anchor is entered here as the one cell to
    // lift.
    if (pipes[anchor] == PipeTypes::Brick) {
        lifted.Type = PipeAssemblyTypes::T32_Brick1;
        outcome.cells.assign(1, anchor);
    }
    for (const Cell c : outcome.cells) {
        // Offsets count from the anchor: with the anchor at (3,4), a pipe at (5,4) is kept as
        // (2,0). The kind has to be read before RemovePipe takes it off the table.
        lifted.Cells.push_back({pipes[c], c - anchor, false});
        RemovePipe(c);
    }
    hands[playerIndex] = std::move(lifted);
    RefillTime(false, players);
    outcome.sound = PutSounds::Recycler;
    outcome.result = PutResults::SuccessImmediatelly;
    return true;
}

// Picks the targets and uses up the bomb, but takes no pipe off: PutBomb does that from
// outcome.cells. Just the anchor decides whether the bomb can be put.
bool TableModel::BlastBomb(int playerIndex, Cell anchor, PutOutcome& outcome) {
    const PipeAssembly& piece = HeldPiece(playerIndex, "ERROR-8560");
    const PieceCell* bomb = SoleCell(piece, piece.IsBomb());
    if (!bomb) throw std::runtime_error("ERROR-8560");
    outcome = {};
    if (!CheckPutPossible(bomb->kind, bomb->isOverwriter, anchor)) {
        outcome.sound = PutSounds::BombFail;
        return false;
    }
    piece.GetShadowCells(scratchBlast);
    FindBombTargets(anchor, scratchBlast, outcome.cells);
    RefillTime(false, players);
    outcome.sound = PutSounds::Bomb;
    outcome.result = PutResults::SuccessImmediatelly;
    hands[playerIndex].reset();
    return true;
}

// Runs after successful puts only, and in this order: the put is counted before the bonus is
// refreshed, and the statistics are renewed before the pool that is chosen by them.
void TableModel::AfterPut(PutOutcome& outcome) {
    CountPut();
    outcome.bonusNews = RefreshCellBonusAfterPut();
    outcome.completed = CheckIfPictureCompleted();
    if (outcome.completed) DropPieces(); // the game is over
    RefreshStatistics();
    RefreshPoolIfPlayerNeedsHelp();
}

void TableModel::FinishPut(int playerIndex, PutOutcome& outcome) {
    if (completed) return;
    // When a flow starts, the hand stays empty and the time is not refilled here; Step deals once
    // the flow has ended. Without a flow both happen at once.
    outcome.flowId = StartFlowOfPut(outcome.cells, false, playerIndex);
    if (outcome.flowId != 0) {
        outcome.result = PutResults::SuccessCreatedWaterflow;
        return;
    }
    RefillTime(false, players);
    DealIfDealing(playerIndex);
}

void TableModel::DealIfDealing(int playerIndex) {
    if (dealing) DealPiece(playerIndex);
}

// Returns the new flow's id, or 0 when the put starts none. The search begins at the first cell of
// the put, yet the whole put is filled with water.
int32_t TableModel::StartFlowOfPut(std::span<const Cell> put, bool force, int playerIndex) {
    if (put.empty()) throw std::runtime_error("ERROR-2734");
    FlowStart start;
    if (!FindFlowStart(put.front(), force, start)) return 0;
    for (const Cell c : put)
        FillWithWater(c);
    // The multiplier needs the path, so it is worked out before the path is moved into the flow.
    const int32_t multiplier = CoverCellBonus(start.path);
    return StartFlow(std::move(start.path), start.startIndex, start.isLoop, playerIndex, multiplier);
}

// ---- Text ----------------------------------------------------------------------------------------

void TableModel::WritePieces(std::string& out) const {
    out += "pool " + std::string(common::EnumName(stationPool)) + ' ' +
           std::string(common::EnumName(currentPool)) + (dealing ? "\ndealing 1\n" : "\ndealing 0\n");
    for (const std::optional<PipeAssembly>& piece : hands) {
        // An empty hand writes no line, and the reader leaves a hand without a line as it was.
        if (!piece) continue;
        out += "piece " + std::to_string(piece->PlayerIndex) + ' ' +
               pieces::PipeAssemblyTypeText(piece->Type) + ' ' + std::to_string(piece->Turn);
        // The offsets are written as stored, unturned; the turn stands on its own before them.
        for (const PieceCell& c : piece->Cells)
            out += ' ' + pieces::PipeTypeText(c.kind) + ' ' + std::to_string(c.offset.x) + ' ' +
                   std::to_string(c.offset.y) + (c.isOverwriter ? " 1" : " 0");
        out += '\n';
    }
}

// Takes the rest of a line whose first word has been read. False means an unknown word or a
// malformed line, which FromText turns into an error.
bool TableModel::ReadPieceLine(const std::string& word, std::istream& words) {
    // Gives an empty string once the line has run out, which ends the loop over the cells and lets
    // the last check tell that nothing is left over.
    const auto next = [&words] {
        std::string w;
        words >> w;
        return w;
    };
    if (word == "pool") {
        const auto station = common::EnumFromName<pieces::PipeAssemblyPools>(next());
        const auto current = common::EnumFromName<pieces::PipeAssemblyPools>(next());
        if (!station || !current || *station >= pieces::PipeAssemblyPools::Buyable ||
            *current >= pieces::PipeAssemblyPools::Buyable)
            return false;
        stationPool = *station;
        currentPool = *current;
    } else if (word == "dealing") {
        const std::string flag = next();
        if (flag != "0" && flag != "1") return false;
        dealing = flag == "1";
    } else if (word == "piece") {
        PipeAssembly piece;
        // A second piece for the same player is refused rather than put over the first.
        if (!(words >> piece.PlayerIndex) || !IsPlayer(piece.PlayerIndex) || hands[piece.PlayerIndex])
            return false;
        const auto type = common::EnumFromName<PipeAssemblyTypes>(next());
        if (!type || *type == PipeAssemblyTypes::MAX || !(words >> piece.Turn) || piece.Turn < 0 ||
            piece.Turn > 3)
            return false;
        piece.Type = *type;
        for (std::string kind = next(); !kind.empty(); kind = next()) {
            PieceCell c{};
            int overwriter = 0;
            const auto k = common::EnumFromName<PipeTypes>(kind);
            if (!k || *k == PipeTypes::None || !(words >> c.offset.x >> c.offset.y >> overwriter) ||
                (overwriter != 0 && overwriter != 1))
                return false;
            c.kind = *k;
            c.isOverwriter = overwriter == 1;
            piece.Cells.push_back(c);
        }
        if (piece.Cells.empty()) return false;
        hands[piece.PlayerIndex] = std::move(piece);
        // The loop above has read to the line's end, so the check for leftover words that the
        // other kinds of line need is not repeated.
        return true;
    } else {
        return false;
    }
    return next().empty();
}

} // namespace table
