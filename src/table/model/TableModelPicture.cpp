// TableModel: the floor and the hidden picture. The floor covers the table; a revealed picture
// lies under a rectangle of it, and every tile kicked off the picture scores ten points more than
// the one before. No floor tile and no pipe left on the picture completes the station.

#include "table/model/TableModel.h"

#include "common/CommonMath.h"

#include <stdexcept>

namespace table {

using common::Cell;
using common::CommonMath;

namespace {
constexpr int32_t FLOOR_SCORE_STEP = 10;

// Each cell of the rectangle until the test says stop (false); whether it never did.
template <class Test> bool EveryCellOf(const CellRect& r, Test test) {
    for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
        for (int x = r.position.x; x < r.position.x + r.size.x; ++x)
            if (!test(Cell{x, y})) return false;
    return true;
}
} // namespace

void TableModel::HidePicture() {
    revealedPictureLocation.reset();
    ClearPicture();
    CoverWithFloor();
}

CellRect TableModel::RevealPictureLocation(CellRect chosen) {
    plannedPictureLocation.reset();
    revealedPictureLocation = chosen;
    ClearPicture();
    EveryCellOf(chosen, [this](Cell c) { return pictures[c] = true; });
    return chosen;
}

bool TableModel::RevealPlannedPictureLocation() {
    if (!plannedPictureLocation || revealedPictureLocation) return false;
    RevealPictureLocation(*plannedPictureLocation);
    return true;
}

CellRect TableModel::ChoosePictureLocation(Cell size, PictureLocationModes mode) {
    while (!(width >= size.x && height >= size.y)) {
        size = size - Cell{1, 1};
        if (size.x <= 0 || size.y <= 0) throw std::runtime_error("ERROR-5406");
    }
    Cell position;
    if (mode == PictureLocationModes::Random) {
        position.x = CommonMath::GetRandomInt(random, 0, width - size.x + 1);
        position.y = CommonMath::GetRandomInt(random, 0, height - size.y + 1);
    } else {
        position = {(width - size.x) / 2, (height - size.y) / 2};
    }
    return {position, size};
}

int32_t TableModel::KickFloor(Cell cell) {
    if (!floors[cell]) return 0;
    floors[cell] = false;
    const int32_t points = nextFloorScore;
    nextFloorScore += FLOOR_SCORE_STEP;
    return points;
}

bool TableModel::CheckIfPictureCompleted() {
    if (!revealedPictureLocation || completed) return false;
    completed = EveryCellOf(*revealedPictureLocation, [this](Cell c) { return !floors[c] && !HasPipe(c); });
    return completed;
}

bool TableModel::ArePipesAloneBlockingPicture() const {
    if (!revealedPictureLocation) return false;
    bool anyPipe = false;
    return EveryCellOf(*revealedPictureLocation,
                       [this, &anyPipe](Cell c) {
                           anyPipe = anyPipe || HasPipe(c);
                           return !floors[c];
                       }) &&
           anyPipe;
}

} // namespace table
