// TableModel: what happens by game time between puts. A full flow ends: its path's bonus, its
// score, its pipes falling off the table with the floor tiles under them, the picture's checks.
// Coins under one put are collected one by one so that each is heard. Step runs all of it, with
// the water and the time bar, once a frame of the game (or a simulator's tick).

#include "table/model/TableModel.h"

#include <stdexcept>

namespace table {

using common::Cell;

void TableModel::DropPipes(std::span<const Cell> cells, std::vector<KickedTile>& kicked) {
    for (const Cell c : cells)
        if (pictures[c] && floors[c]) {
            const int32_t points = KickFloor(c);
            AddScore(points);
            kicked.push_back({c, points});
        }
    for (const Cell c : cells)
        RemovePipe(c);
    RefreshStatistics();
}

TableModel::FlowEnd TableModel::FinishFlow(int32_t id) {
    FlowEnd end;
    end.flow = EndFlow(id);
    // A pipe taken off while its water ran: the flow has ended, unscored, and the fault is told once.
    if (std::any_of(end.flow.Path.begin(), end.flow.Path.end(),
                    [this](Cell c) { return !IsWithinTable(c) || !HasPipe(c); }))
        throw std::runtime_error("ERROR-3440");
    end.bonusTaken = TakeCoveredCellBonus();
    end.score = end.flow.GetScore();
    AddScore(end.score);
    DropPipes(end.flow.Path, end.kicked);
    end.completed = CheckIfPictureCompleted();
    end.pipesAloneBlockPicture = ArePipesAloneBlockingPicture();
    return end;
}

std::optional<TableModel::CollectedCoin> TableModel::CollectCoinUnderPut(Cell cell, float unsteppedSec) {
    if (!IsCoinOn(cell)) return std::nullopt;
    // Waits count from the last step, the put came unsteppedSec after it.
    if (coinWaitSec <= unsteppedSec && pendingCoins.empty()) {
        coinWaitSec = unsteppedSec + COIN_INTERVAL_SEC;
        return CollectCoin(cell);
    }
    pendingCoins.push_back({cell, coinWaitSec});
    coinWaitSec += COIN_INTERVAL_SEC;
    return std::nullopt;
}

void TableModel::Step(float seconds, bool withTimeBar, StepEvents& events) {
    // Newest first; a flow that ends leaves the list (and the events may start none).
    for (size_t i = flows.size(); i-- > 0;) {
        if (i >= flows.size()) continue;
        if (flows[i].IsFull()) {
            FlowEnd end = FinishFlow(flows[i].Id);
            if (end.completed) {
                DropPieces(); // the game is over
            } else if (!PieceOf(end.flow.PlayerIndex)) {
                DealIfDealing(end.flow.PlayerIndex);
                end.dealt = PieceOf(end.flow.PlayerIndex) != nullptr;
            }
            events.FlowEnded(end);
            continue;
        }
        scratchChanges.clear();
        StepFlow(flows[i].Id, seconds, scratchChanges);
        events.WaterPoured(flows[i], scratchChanges);
    }
    if (withTimeBar) events.TimeStepped(StepTime(seconds));

    coinWaitSec -= seconds;
    size_t due = 0;
    for (PendingCoin& coin : pendingCoins) {
        coin.waitSec -= seconds;
        if (coin.waitSec <= 0) ++due;
    }
    // Waits grow along the row: the due coins are its first ones.
    for (size_t i = 0; i < due; ++i)
        if (const std::optional<CollectedCoin> coin = CollectCoin(pendingCoins[i].cell))
            events.CoinCollected(pendingCoins[i].cell, *coin);
    pendingCoins.erase(pendingCoins.begin(), pendingCoins.begin() + static_cast<std::ptrdiff_t>(due));
    if (coinWaitSec < 0 && pendingCoins.empty()) coinWaitSec = 0;

    AddPlayTime(seconds);
}

} // namespace table
