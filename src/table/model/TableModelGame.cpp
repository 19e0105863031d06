// TableModel: a station's game from its start. What the play screen does to begin a game (and to
// begin it again once the tutorial is over) happens here on the data, so a simulator starts the
// same game from the same seed; the view shows what the start did.

#include "table/model/TableModel.h"

#include <stdexcept>

namespace table {

void TableModel::SetPlayerCount(int count) {
    if (count < 1 || count > MAX_PLAYERS)
        throw std::runtime_error("ERROR-6405 players " + std::to_string(count));
    players = count;
}

void TableModel::StartStation(const pieces::StationParameters& station, bool tutorial, int playerCount,
                              StationStart& start) {
    start = {};
    SetPlayerCount(playerCount);
    SetStationPool(station.PipeAssemblyPool);
    SetDealing(!tutorial);
    CoverWithFloor();
    ForgetPictureLocationPlan();
    lives = START_LIVES;
    StartTime(station.MaxTimeLeftSec, tutorial);

    // The bricks come first: one may lie where the picture goes, which is completed only once
    // the brick is gone.
    if (station.BrickCount > 0) PlaceBricks(station.BrickCount, start.bricks);
    start.bonusLevelKnown = tutorial ? InitCellBonusQueue(0, pieces::CellBonusQueues::None)
                                     : InitCellBonusQueue(station.CoinCount, station.CellBonusQueue);
    if (!tutorial && HasPictureToReveal(station)) {
        if (station.CoinCount == 0)
            start.revealed = RevealPictureLocation(station.PictureSize, PictureLocationModes::Random);
        else
            start.planned = PlanPictureLocation(station.PictureSize);
    }

    StartGame();
    AfterPut(start.counted);
    for (int player = 0; player < players; ++player)
        DealPiece(player);
}

bool TableModel::Buy(int32_t price, std::optional<pieces::PipeAssemblyTypes> piece, int playerIndex) {
    if (!CanBuy(price)) return false;
    if (piece)
        GivePiece(playerIndex, *piece);
    else
        ++lives;
    AddScore(-price);
    RefillTime(false, players);
    return true;
}

std::optional<CellRect> TableModel::StartAfterTutorial(const pieces::StationParameters& station) {
    SetDealing(true);
    CoverWithFloor();
    ForgetPictureLocationPlan();
    lives = START_LIVES;
    StartTime(station.MaxTimeLeftSec, false);
    std::optional<CellRect> revealed;
    if (HasPictureToReveal(station))
        revealed = RevealPictureLocation(station.PictureSize, PictureLocationModes::Center);
    for (int player = 0; player < players; ++player)
        DealPiece(player);
    return revealed;
}

} // namespace table
