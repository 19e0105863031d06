// TableModel: the time bar. The table steps it once a frame of the running game; puts, specials
// and purchases refill it; running empty costs a life.

#include "table/model/TableModel.h"

#include <algorithm>

namespace table {

namespace {
// Below this many seconds the bar counts as empty; above this share of a full bar as full.
constexpr float EMPTY_SEC = 0.001f;
constexpr float FULL_SHARE = 0.999f;
} // namespace

void TableModel::StartTime(float maxSec, bool empty) {
    maxTimeLeftSec = maxSec;
    timeLeftSec = empty ? 0 : maxSec;
    isTimeChargingUp = false;
    MoveTime(0);
}

void TableModel::RefillTime(bool full, int playerCount) {
    timeLeftSec =
        full ? maxTimeLeftSec
             : std::min(timeLeftSec + maxTimeLeftSec / static_cast<float>(playerCount), maxTimeLeftSec);
    MoveTime(0);
}

TableModel::TimeUpOutcomes TableModel::TimeIsUp() {
    if (completed || lives <= 0) return TimeUpOutcomes::Nothing;
    --lives;
    if (lives == 0) {
        DropPieces();
        return TimeUpOutcomes::GameOver;
    }
    RefillTime(true, 1);
    DropPieces();
    for (int player = 0; player < players; ++player)
        DealPiece(player);
    return TimeUpOutcomes::LifeLost;
}

TableModel::TimeUpOutcomes TableModel::StepTime(float seconds) {
    if (!flows.empty()) isTimeChargingUp = true;
    const float old = timeLeftSec;
    MoveTime(seconds);
    return old >= EMPTY_SEC && timeLeftSec < EMPTY_SEC ? TimeIsUp() : TimeUpOutcomes::Nothing;
}

void TableModel::MoveTime(float seconds) {
    if (maxTimeLeftSec <= 0) maxTimeLeftSec = EMPTY_SEC; // a station without time still divides
    const float next =
        isTimeChargingUp ? timeLeftSec + seconds / CHARGE_UP_SEC * maxTimeLeftSec : timeLeftSec - seconds;
    if (next > FULL_SHARE * maxTimeLeftSec) isTimeChargingUp = false;
    timeLeftSec = std::clamp(next, 0.0f, maxTimeLeftSec);
}

} // namespace table
