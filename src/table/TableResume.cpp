// TableUI: a game kept across quitting. What the table keeps of a game in progress is the model's
// text and, of the view, only where the players' pieces are held; everything else the table shows
// (pipes, water, floor, picture, bricks, bonus marks, lives, score, the time ring) is drawn again
// from the model. Effects under way (falling pipes and tiles, flying scores, a blink) are not kept.

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "table/model/TableInvariants.h"

#include <algorithm>
#include <stdexcept>

namespace table {

using common::Cell;
using engine::Vec2;

persistence::SavedGame TableUI::SaveGame() const {
    persistence::SavedGame saved{PlayerCount(), model.ToText(), {}};
    for (int player = 0; player < PlayerCount(); ++player)
        if (const pieces::PipeAssemblyUI* piece = GetPlayerPipeAssembly(player)) {
            const Vec2 at = piece->GetNode().LocalPosition();
            saved.Pieces.push_back({player, static_cast<double>(at.x) / CellSize.x,
                                    static_cast<double>(at.y) / CellSize.y, piece->Angle()});
        }
    return saved;
}

TableModel TableUI::ReadSavedTable(const persistence::SavedGame& saved) {
    TableModel table = TableModel::FromText(saved.Table);
    std::vector<std::string> broken = CheckInvariants(table);
    if (table.IsCompleted() || table.Lives() <= 0) broken.push_back("the game has ended");
    for (int player = saved.Players; player < TableModel::MAX_PLAYERS; ++player)
        if (table.PieceOf(player)) broken.push_back("a piece of player " + std::to_string(player));
    // A flow's end deals its player the next piece.
    for (const TableModel::Flow& flow : table.Flows())
        if (flow.PlayerIndex < 0 || flow.PlayerIndex >= saved.Players)
            broken.push_back("a flow of player " + std::to_string(flow.PlayerIndex));
    if (!broken.empty()) throw std::runtime_error("ERROR-6407 " + broken.front());
    return table;
}

void TableUI::Resume(const pieces::StationParameters& newStation, TableModel table,
                     const persistence::SavedGame& saved, std::function<void(bool)> whenGameEnded) {
    station = newStation;
    actionWhenGameEnded = std::move(whenGameEnded);
    IsTutorialMode = false;
    if (Tutorial) Tutorial->SetActive(false);

    // The cells the game began with, fitted to the play area as it is now (perhaps of the other
    // orientation).
    const bool sizeChanged = table.Width() != width || table.Height() != height;
    width = table.Width();
    height = table.Height();
    const float side = FittedCellSide();
    CellSize = {side, side};
    AdjustTableRailAndContent();
    CommonComponent::SetInactive(ButtonSettingsBlinkingColorsAnimation.Get(), GameOverFolder.Get());
    FloorColor = station.FloorColor;
    if (!station.FloorSprite.empty()) FloorSprites.assign(1, station.FloorSprite);
    RefreshFloorSpriteIndexModulo();
    Clear(sizeChanged); // every layer covered with floor, nothing else on it
    model = std::move(table);
    model.RefreshStatistics();

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!model.HasFloor({x, y})) {
                floorArray.At(x, y)->GetNode().SetActive(false);
                floorArray.At(x, y) = nullptr;
            }
    if (const std::optional<CellRect>& place = model.RevealedPictureLocation())
        LayWholePicture(station.Picture, *place);
    if (const std::optional<CellRect>& planned = model.PlannedPictureLocation())
        ShowPlannedPictureLocation(*planned);
    if (const CellBonus* bonus = model.CurrentCellBonus())
        currentCellBonus = CellBonusUI::Create(*this, *bonus, ScoreFontAsset);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (model.HasPipe({x, y})) {
                pipeArray.At(x, y) =
                    pieces::PipeUI::Create(*PipeLayer, Colors(), model.PipeAt({x, y}), false, x, y, CellSize);
                pipeArray.At(x, y)->SetWaterFillAmount(model.WaterAt({x, y}), {0, 0});
            }
    RefreshAllCells();
    for (const TableModel::Flow& flow : model.Flows()) {
        std::vector<engine::Ref<pieces::PipeUI>> pipes;
        for (size_t i = 0; i < flow.Path.size(); ++i) {
            pieces::PipeUI* pipe = pipeArray[flow.Path[i]].Get();
            // A half-full pipe grows from the side its water comes in by.
            pipe->SetWaterFillAmount(model.WaterAt(flow.Path[i]),
                                     model.WaterEntry(flow, static_cast<int32_t>(i)));
            pipes.emplace_back(pipe);
        }
        const engine::AudioClip* loopAudio = flow.IsLoop ? WaterflowLoopAudio : RazorLoopAudio;
        if (audio::SoundManager::The && loopAudio)
            audio::SoundManager::The->PlayDedicated(loopAudio, 1, true);
        waterflowList.push_back(std::make_unique<Waterflow>(
            model, flow.Id, std::move(pipes), station.WaterColor, currentCellBonus.Get(), loopAudio));
    }

    // A piece comes back where it was held, no further off than the table's own size beyond its
    // edges (a file edited by hand may say anything); a second place for one player is none.
    const auto at = [](double cells, int cellCount, float cellSize) {
        return static_cast<float>(std::clamp(cells, -static_cast<double>(cellCount), 2.0 * cellCount) *
                                  cellSize);
    };
    for (const persistence::SavedPiece& place : saved.Pieces)
        if (const pieces::PipeAssembly* held =
                place.Player < PlayerCount() ? model.PieceOf(place.Player) : nullptr;
            held && !GetPlayerPipeAssembly(place.Player)) {
            pieces::PipeAssemblyUI* piece = ShowPipeAssembly(*held);
            piece->GetNode().SetLocalPosition(
                {at(place.X, width, CellSize.x), at(place.Y, height, CellSize.y)});
            piece->SetAngle(place.Angle);
        }
    // A piece the save did not place comes where a new one would.
    for (int player = 0; player < PlayerCount(); ++player)
        if (model.PieceOf(player) && !GetPlayerPipeAssembly(player)) ShowPipeAssembly(*model.PieceOf(player));

    SetLives(model.Lives());
    ShowScore();
    StopScoreAnimation();
    ShowTimeLeft(false);
    RefreshRailColor();
    RefreshTitle();
    CheckModel();
}

} // namespace table
