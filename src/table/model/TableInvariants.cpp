/*
 * Checks a table model against the rules its state has to keep and describes each breach in a line
 * of text. CheckInvariants only reads the model: it first counts which flows hold which cells,
 * then compares that count with the locks cell by cell, and goes on to the picture, the counters,
 * the bonuses, the waiting coins, the statistics and the pieces in hand. A breach does not end the
 * check, so one call can report several, and CheckPiece adds its own to the same list.
 */
#include "table/model/TableInvariants.h"

#include "common/EnumText.h"

namespace table {

using common::Cell;
using pieces::PipeTypes;

namespace {
std::string CellText(int x, int y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

// A piece in hand is its player's, turned a whole number of quarters (a piece that cannot turn
// not at all), with cells on distinct offsets, each a pipe, a brick or the special kind of its
// one-cell piece.
void CheckPiece(const pieces::PipeAssembly& piece, int player, std::vector<std::string>& broken) {
    const std::string name = "player " + std::to_string(player) + "'s piece";
    if (piece.PlayerIndex != player)
        broken.push_back(name + " is player " + std::to_string(piece.PlayerIndex) + "'s");
    // Quarters run from 0 to 3, and a piece that is not rotatable passes only with 0.
    if (piece.Turn < 0 || piece.Turn > 3 || (piece.Turn != 0 && !piece.IsRotatable()))
        broken.push_back(name + " is turned " + std::to_string(piece.Turn));
    if (piece.Cells.empty()) broken.push_back(name + " has no cell");
    const bool special = piece.IsRazor() || piece.IsRecycler() || piece.IsBomb();
    for (size_t i = 0; i < piece.Cells.size(); ++i) {
        const pieces::PipeAssemblyCell& c = piece.Cells[i];
        // A special piece passes with exactly one cell that is no pipe; with two cells, each of
        // them is reported. Any other piece may mix pipes and bricks.
        const bool fits = special ? piece.Cells.size() == 1 && !pieces::IsPipe(c.kind)
                                  : pieces::IsPipe(c.kind) || c.kind == PipeTypes::Brick;
        if (!fits) broken.push_back(name + " holds " + pieces::PipeTypeText(c.kind));
        // Looking only at earlier cells compares each pair once and never a cell with itself.
        for (size_t j = 0; j < i; ++j)
            if (piece.Cells[j].offset == c.offset)
                broken.push_back(name + " has two cells at " + CellText(c.offset.x, c.offset.y));
    }
}
} // namespace

// Returns an empty list when every check passes; the texts otherwise come in the order of the
// checks.
std::vector<std::string> CheckInvariants(const TableModel& model) {
    std::vector<std::string> broken;
    const std::optional<CellRect>& picture = model.RevealedPictureLocation();
    // How many running flows hold each cell.
    CellArray<int> holders;
    holders.Recreate(model.Width(), model.Height());
    for (const TableModel::Flow& flow : model.Flows())
        for (const Cell c : flow.Path) {
            // The bounds test comes first because holders has entries for the table's cells only.
            if (model.IsWithinTable(c))
                ++holders[c];
            else
                broken.push_back("flow " + std::to_string(flow.Id) + " runs off the table at " +
                                 CellText(c.x, c.y));
        }
    for (int y = 0; y < model.Height(); ++y) {
        for (int x = 0; x < model.Width(); ++x) {
            const PipeTypes kind = model.PipeAt({x, y});
            // The special kinds exist only in hand: on the table a cell is empty, a brick or a
            // pipe.
            if (kind != PipeTypes::None && kind != PipeTypes::Brick && !pieces::IsPipe(kind))
                broken.push_back("cell " + CellText(x, y) + " holds " + pieces::PipeTypeText(kind));
            if (model.IsLocked({x, y}) && !pieces::IsPipe(kind))
                broken.push_back("cell " + CellText(x, y) + " is locked without a pipe");
            // The count goes up once per path entry, so a path that lists the same cell twice is
            // reported here too.
            if (holders.At(x, y) > 1) broken.push_back("cell " + CellText(x, y) + " belongs to two flows");
            // Locks and running flows must agree both ways: a lock left behind by a flow that is
            // gone is a breach, and so is a flow's cell without a lock.
            if ((holders.At(x, y) > 0) != model.IsLocked({x, y}))
                broken.push_back(
                    "cell " + CellText(x, y) +
                    (model.IsLocked({x, y}) ? " is locked without a flow" : " is not locked under water"));
            const float amount = model.WaterAt({x, y});
            // Written as a negated range so that NaN, which fails every comparison, is reported as
            // well. An empty cell or a brick may hold no water at all.
            if (!(amount >= 0 && amount <= 1) || (amount > 0 && !pieces::IsPipe(kind)))
                broken.push_back("cell " + CellText(x, y) + " holds water " + std::to_string(amount));
            // Without a picture location this is false for every cell, so any picture piece is
            // then a breach.
            const bool onPicture = picture && picture->Contains({x, y});
            if (model.HasPicture({x, y}) && !onPicture)
                broken.push_back("cell " + CellText(x, y) + " shows a picture piece off the picture");
            // Completion means the whole picture is uncovered: none of its cells may keep floor, a
            // brick or a pipe.
            if (model.IsCompleted() && onPicture && (model.HasFloor({x, y}) || kind != PipeTypes::None))
                broken.push_back("cell " + CellText(x, y) + " still covers the completed picture");
        }
    }
    if (model.IsCompleted() && !picture) broken.push_back("completed without a picture");
    // The far edge may touch the table's edge: on a width of 10, a picture 4 wide fits at x 6 (6 +
    // 4 = 10) but not at 7.
    if (picture && (picture->position.x < 0 || picture->position.y < 0 ||
                    picture->position.x + picture->size.x > model.Width() ||
                    picture->position.y + picture->size.y > model.Height()))
        broken.push_back("the picture lies off the table");
    // The put counter may go down to -1, unlike the other three, which stop at 0.
    if (model.Lives() < 0 || model.Score() < 0 || model.PlayTimeSec() < 0 || model.PutCounter() < -1)
        broken.push_back("lives " + std::to_string(model.Lives()) + ", score " +
                         std::to_string(model.Score()) + ", play time " +
                         std::to_string(model.PlayTimeSec()) + ", puts " +
                         std::to_string(model.PutCounter()));
    // Both ends are allowed, an empty bar and a full one; the negation again catches NaN.
    if (!(model.MaxTimeLeftSec() > 0 && model.TimeLeftSec() >= 0 &&
          model.TimeLeftSec() <= model.MaxTimeLeftSec()))
        broken.push_back("time left " + std::to_string(model.TimeLeftSec()) + " of " +
                         std::to_string(model.MaxTimeLeftSec()) + " s");
    if (const CellBonus* bonus = model.CurrentCellBonus()) {
        const std::string name(GetName(bonus->Type));
        // A bonus on the table needs at least one mark and one put left, so it has to be gone by
        // the time its count reaches 0.
        if (bonus->Cells.empty() || bonus->PutCountBeforeDestroy <= 0)
            broken.push_back(name + " bonus with " + std::to_string(bonus->BonusCellCount()) + " marks and " +
                             std::to_string(bonus->PutCountBeforeDestroy) + " puts left");
        CellArray<bool> marked;
        marked.Recreate(model.Width(), model.Height());
        for (const Cell c : bonus->Cells) {
            // The bounds test guards the lookup in marked. Of two marks on one cell, the second is
            // the one reported.
            if (!model.IsWithinTable(c) || marked[c])
                broken.push_back(name + " mark at " + CellText(c.x, c.y) + " off the table or on another");
            else
                marked[c] = true;
        }
    }
    for (const CellBonusMeta& waiting : model.CellBonusQueue())
        if (waiting.BonusCellCount <= 0 || waiting.PutCountMaxAge <= 0)
            broken.push_back(std::string(GetName(waiting.Type)) + " bonus waiting with " +
                             std::to_string(waiting.BonusCellCount) + " marks for " +
                             std::to_string(waiting.PutCountMaxAge) + " puts");
    // Coins waiting are heard one after another, the next first, each before the next free slot.
    float previousWait = 0;
    // Waits must rise strictly from above 0 and stay below CoinWaitSec: with 0.6 s there, waits of
    // 0.2 and 0.4 pass, while 0.2 and 0.2 report the second coin.
    for (const TableModel::PendingCoin& coin : model.PendingCoins()) {
        if (!model.IsWithinTable(coin.cell) || coin.waitSec <= previousWait ||
            coin.waitSec >= model.CoinWaitSec())
            broken.push_back("coin waiting at " + CellText(coin.cell.x, coin.cell.y) + " for " +
                             std::to_string(coin.waitSec) + " s of " + std::to_string(model.CoinWaitSec()));
        // Taken over even after a breach, so each coin is measured against its direct neighbour.
        previousWait = coin.waitSec;
    }
    if (model.CoinWaitSec() < 0) broken.push_back("coins wait " + std::to_string(model.CoinWaitSec()) + " s");
    const double fill = model.GetTableFillAmount(), bad = model.GetBadCellsPercentage();
    // Bad cells are a share of the same whole as the filled ones, so 45 % bad on a table 40 % full
    // is a breach.
    if (fill < 0 || fill > 100 || bad < 0 || bad > fill)
        broken.push_back("statistics " + std::to_string(fill) + " % full, " + std::to_string(bad) + " % bad");
    for (int player = 0; player < TableModel::MAX_PLAYERS; ++player)
        if (const pieces::PipeAssembly* piece = model.PieceOf(player)) {
            CheckPiece(*piece, player, broken);
            // Once the game is over, no player may still hold a piece, however well formed it is.
            if (model.IsGameOver())
                broken.push_back("player " + std::to_string(player) + " holds a piece after the game");
        }
    // Pieces are dealt from the station's pool or one of its help pools.
    bool poolFits = false;
    // One match among levels 0 to 3 is enough, and no further pool is looked up after it.
    for (int level = 0; level <= 3; ++level)
        poolFits = poolFits || pieces::GetHelpPool(model.StationPool(), level) == model.CurrentPool();
    if (!poolFits)
        broken.push_back("pieces come from " + std::string(common::EnumName(model.CurrentPool())) +
                         " on a station of " + std::string(common::EnumName(model.StationPool())));
    return broken;
}

} // namespace table
