// TableUI: the end of a water flow as it shows. The model ends it (its score, its pipes off the
// table, the floor tiles under them over the hidden picture kicked away at 100, 110, 120, ...
// points each, the two checks of the picture); this lets the pipes and tiles fall with their
// points, deals the next piece, ends a completed game and blinks pipes that alone block the picture.
// And the game's end: the end itself, the shut-down, the looping sounds around a pause. And the
// drawing of the picture's place: its outline while it is only chosen, the game-over display
// beside it.

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "common/ColorMath.h"
#include "common/CommonMath.h"
#include "common/ExtensionMethods.h"
#include "common/ListPool.h"
#include "effects/FallingFloor.h"
#include "effects/FallingPipeAssemblyUI.h"
#include "effects/FlyingScore.h"
#include "effects/PictureCompletedAnimation.h"
#include "effects/PolygonLineUI.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/ScaleToFit.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace table {

using common::Cell;
using engine::Vec2;
using pieces::PipeUI;

// (3, 0), (4, 1), (6, 2), (8, 3), (10, 4), (52, 25): one clip more for every two pipes from ten on.
const common::FunctionInt TableUI::FuncFallingSoundIndex{3, 0, 4, 1, 6, 2, 8, 3, 10, 4, 52, 25};
// A flash to white and back in 0.2 s.
const common::FunctionFloat TableUI::FuncBlink{0, 0, 0.1f, 1, 0.2f, 0};

namespace {
constexpr float LOOP_SCORE_FONT_SIZE = 60;
constexpr float FLOOR_SCORE_FONT_SIZE = 40;
constexpr float FLOOR_SCORE_START_MOVING_SEC = 1.3f;
constexpr float FLOOR_DELAY_PER_PIPE_SEC = 0.1f;
constexpr engine::Vec2 FLOOR_SHADOW_DISTANCE{5, -5};
constexpr float BLINK_SEC = 0.2f;
// Below this the game-over panel's caption is too small to read beside the picture: it goes over
// the whole inner area instead.
constexpr float GAME_OVER_SMALLEST_SCALE = 0.5f;
} // namespace

void TableUI::FlowEnded(const TableModel::FlowEnd& end) {
    // The flow leaves the list first (and is freed at the end), so that whatever goes wrong below
    // it ends once.
    const auto running =
        std::find_if(waterflowList.begin(), waterflowList.end(),
                     [&end](const std::unique_ptr<Waterflow>& w) { return w->Id() == end.flow.Id; });
    if (running == waterflowList.end()) throw std::runtime_error("ERROR-3440");
    const std::unique_ptr<Waterflow> flow = std::move(*running);
    waterflowList.erase(running);
    flow->ShowEnded(end.flow);

    if (end.bonusTaken) {
        if (*end.bonusTaken == CellBonusTypes::Life) ShowLifeGained(flow->Path.front()->GetNode().Position());
        HideCellBonus();
    } else if (CellBonusUI* bonus = currentCellBonus.Get()) {
        bonus->ResetColorsToNormal();
    }
    ShowScore();
    // The model has dealt already, or taken the pieces from a completed game's hands: the falling
    // pipes' check finds the hands shown as they are.
    if (end.dealt) ShowDealtPipeAssembly(end.flow.PlayerIndex);
    if (end.completed)
        for (int player = 0; player < PlayerCount(); ++player)
            DestroyShownPipeAssembly(player);
    ShowPipesFell(flow->Path, end.kicked, flow->Color(), end.flow.IsLoop, end.score, nullptr, true);

    const auto any = [this](bool loop) {
        return std::any_of(waterflowList.begin(), waterflowList.end(),
                           [loop](const std::unique_ptr<Waterflow>& w) { return w->Flow().IsLoop == loop; });
    };
    if (!any(false)) StopDedicated(RazorLoopAudio);
    if (!any(true)) StopDedicated(WaterflowLoopAudio);

    if (end.completed) {
        GameEnded();
        StartPictureCompletedAnimation();
    }
    if (end.pipesAloneBlockPicture && IsEnabled()) StartRoutine(BlinkBlockingPipes());
}

void TableUI::CreateFallingPipeAssemblyUI(std::span<const engine::Ref<PipeUI>> pipes,
                                          engine::Color waterColor, bool isLoop, int score,
                                          const std::string* customScoreText, bool isPlayAudioEnabled) {
    ThrowUnlessAllOnTable(pipes);
    common::PooledList<Cell> cells;
    for (const engine::Ref<PipeUI>& pipe : pipes)
        cells->push_back(pipe->Cell());
    std::vector<TableModel::KickedTile> kicked;
    model.DropPipes(*cells, kicked);
    if (!kicked.empty()) ShowScore();
    ShowPipesFell(pipes, kicked, waterColor, isLoop, score, customScoreText, isPlayAudioEnabled);
}

void TableUI::ShowPipesFell(std::span<const engine::Ref<PipeUI>> pipes,
                            std::span<const TableModel::KickedTile> kicked, engine::Color waterColor,
                            bool isLoop, int score, const std::string* customScoreText,
                            bool isPlayAudioEnabled) {
    const int n = static_cast<int>(pipes.size());
    for (const TableModel::KickedTile& tile : kicked)
        ShowFloorKicked(tile, static_cast<float>(n) * FLOOR_DELAY_PER_PIPE_SEC);
    common::PooledList<PipeUI*> taken;
    for (const engine::Ref<PipeUI>& pipe : pipes) {
        const Cell cell = pipe->Cell();
        taken->push_back(pipe.Get());
        pipeArray[cell] = nullptr;
        RefreshCellOnAllLayers(cell);
    }

    const std::string scoreText = customScoreText ? *customScoreText : std::to_string(score);
    effects::FallingPipeAssemblyUI* falling = effects::FallingPipeAssemblyUI::Create(
        *taken, *FallingFolder, scoreText, ScoreFontAsset, waterColor, isLoop, width);
    if (isPlayAudioEnabled) PlayFallingAssemblyAudioFor(n);
    effects::FlyingScore::Create(
        *FallingFolder, score, customScoreText ? std::optional<std::string>(*customScoreText) : std::nullopt,
        falling->GetNode().Position(), ScoreFontAsset, LOOP_SCORE_FONT_SIZE, 0);
    CheckModel();
}

// Each pipe still alive and lying on the table at its own cell. A pipe taken off (by a recycler,
// say) keeps the cell it has in its piece, which may lie anywhere, even off the table.
bool TableUI::AreAllOnTable(std::span<const engine::Ref<PipeUI>> pipes) const {
    return std::all_of(pipes.begin(), pipes.end(), [this](const engine::Ref<PipeUI>& pipe) {
        return pipe && IsWithinTable(pipe->Cell()) && pipeArray[pipe->Cell()] == pipe;
    });
}

void TableUI::ThrowUnlessAllOnTable(std::span<const engine::Ref<PipeUI>> pipes) const {
    if (!AreAllOnTable(pipes)) throw std::runtime_error("ERROR-3440");
}

// Before the model's step ends a full flow: one whose pipes are not all on the table any more
// leaves the model and the table unscored, and the fault is told once.
void TableUI::ThrowIfAFlowToEndLostAPipe() {
    for (auto it = waterflowList.begin(); it != waterflowList.end(); ++it)
        if ((*it)->Flow().IsFull() && !AreAllOnTable((*it)->Path)) {
            model.EndFlow((*it)->Id());
            waterflowList.erase(it);
            throw std::runtime_error("ERROR-3440");
        }
}

void TableUI::KickFloorFromCell(Cell cell, float maxDelaySec) {
    if (floorArray[cell]) {
        const int32_t points = model.KickFloor(cell);
        AddScore(points);
        ShowFloorKicked({cell, points}, maxDelaySec);
    }
    RefreshCellOnAllLayers(cell);
}

void TableUI::ShowFloorKicked(const TableModel::KickedTile& tile, float maxDelaySec) {
    engine::Image* image = floorArray[tile.cell].Get();
    if (!image) return;
    const engine::AudioClip* clip = GetFallingFloorAudioRandom();
    engine::Node& node = image->GetNode();
    node.SetParent(FallingFolder.Get(), true);
    node.AddComponent<effects::FallingFloor>()->Init(maxDelaySec, clip);
    node.AddComponent<engine::Shadow>()->SetDistance(FLOOR_SHADOW_DISTANCE);
    node.SetActive(true);
    floorArray[tile.cell] = nullptr;

    effects::FlyingScore* flying =
        effects::FlyingScore::Create(*FallingFolder, tile.points, std::nullopt, node.Position(),
                                     ScoreFontAsset, FLOOR_SCORE_FONT_SIZE, FLOOR_SCORE_START_MOVING_SEC);
    flying->GetNode().SetAsFirstSibling();
}

void TableUI::CheckIfPictureCompletedAndStartAnimationIfYes() {
    // A station is completed once: a later check (another flow ending) finds nothing more to do.
    if (model.CheckIfPictureCompleted()) ShowPictureCompleted();
}

void TableUI::ShowPictureCompleted() {
    GameEnded();
    StartPictureCompletedAnimation();
}

void TableUI::CheckIfNoFloorTilesAbovePictureButThereArePipes() {
    if (IsEnabled() && model.ArePipesAloneBlockingPicture()) StartRoutine(BlinkBlockingPipes());
}

engine::Routine TableUI::BlinkBlockingPipes() {
    if (!RevealedPictureLocation()) co_return;
    // A list of its own (not the pool's): several blinks may wait at once, each for 2 s.
    std::vector<Cell> cells;
    const CellRect location = *RevealedPictureLocation();
    for (int y = location.position.y; y < location.position.y + location.size.y; ++y)
        for (int x = location.position.x; x < location.position.x + location.size.x; ++x)
            if (pipeArray.At(x, y)) cells.push_back({x, y});
    if (cells.empty()) co_return;

    co_await engine::Wait{BLINK_DELAY_SEC};
    PlayOnce(BlinkCellAudio);
    for (float t = 0; t < BLINK_SEC; t += GetTime().deltaTime) {
        for (const Cell cell : cells) {
            if (PipeUI* pipe = pipeArray[cell].Get()) {
                const bool brick = pipe->Type() == pieces::PipeTypes::Brick;
                const engine::Color normal = brick ? station.BrickColor : station.PipeColor;
                pipe->MainImage->SetColor(
                    common::LerpColor(normal, engine::Color::White(), FuncBlink.Get(t)));
            }
        }
        co_await engine::NextFrame{};
    }
    // The last frame of the flash is not quite back at the normal colour.
    for (const Cell cell : cells)
        if (PipeUI* pipe = pipeArray[cell].Get()) pipe->RefreshMainColor(Colors());
}

void TableUI::PlayFallingAssemblyAudioFor(int loopLength) const {
    const int count = static_cast<int>(FallingAssemblyAudios.size());
    if (count < 2) return;
    const int index = common::CommonMath::Clamp(FuncFallingSoundIndex.Get(loopLength), 0, count - 1);
    PlayOnce(FallingAssemblyAudios[static_cast<size_t>(index)]);
}

const engine::AudioClip* TableUI::GetFallingFloorAudioRandom() const {
    const int count = static_cast<int>(FallingFloorAudios.size());
    if (count < 2) return nullptr;
    return FallingFloorAudios[static_cast<size_t>(common::CommonMath::GetRandomInt(0, count))];
}

void TableUI::GameEnded() {
    CloseMiniShop();
    if (LevelText) LevelText->GetNode().SetActive(true);
    for (int player = 0; player < PlayerCount(); ++player)
        DestroyPlayerPipeAssembly(player);
    RefreshShadows();
    if (actionWhenGameEnded) actionWhenGameEnded(IsCompleted());
}

void TableUI::ShutDown() {
    StopScoreAnimation();
    StopTableRoutines();
    HidePictureCompletedAnimation();
    StopDedicated(RazorLoopAudio);
    StopDedicated(WaterflowLoopAudio);
}

// The counter jumps to its target: no spin sound is left hanging over the pause.
void TableUI::PauseLoopAudios() {
    if (audio::SoundManager::The)
        for (const engine::AudioClip* clip : {RazorLoopAudio, WaterflowLoopAudio})
            if (clip) audio::SoundManager::The->PauseDedicated(clip);
    StopScoreAnimation();
}

// Each running flow's own loop: the water's for a loop, the lightning's for a razor's path.
void TableUI::ResumeLoopAudios() {
    if (!audio::SoundManager::The) return;
    for (const auto& flow : waterflowList)
        if (const engine::AudioClip* clip = flow->AudioLoop())
            audio::SoundManager::The->ResumeDedicated(clip);
}

void TableUI::StartPictureCompletedAnimation() {
    if (PictureCompletedAnimation && RevealedPictureLocation())
        PictureCompletedAnimation->ReStart(station, *PictureLayer, *RevealedPictureLocation(),
                                           ShownCellSize());
}

// Hiding the celebration stops it, its welding sound with it.
void TableUI::HidePictureCompletedAnimation() {
    if (PictureCompletedAnimation) PictureCompletedAnimation->GetNode().SetActive(false);
}

void TableUI::ShowPlannedPictureLocation(CellRect planned) {
    if (!PictureOutline) return;
    const std::vector<Vec2> outline = effects::PictureCompletedAnimation::Outline(planned, CellSize);
    PictureOutline->Coordinates.assign(outline.begin(), outline.end() - 1); // a closed line
    PictureOutline->LineWidth = CellSize.x * PICTURE_OUTLINE_CELLS;
    PictureOutline->GetNode().SetActive(true);
}

void TableUI::ForgetPictureLocationPlan() {
    model.ForgetPictureLocationPlan();
    if (PictureOutline) PictureOutline->GetNode().SetActive(false);
}

void TableUI::ShowGameOverDisplay() {
    if (!GameOverFolder) return;
    GameOverFolder->SetActive(true);
    PlaceGameOverDisplay();
}

// Over the middle of the table the panel would hide the picture's place, where the player looks
// to see how much of it was left. The display takes the band of cells beside the place (above,
// below, left or right) where the panel's frame shrinks least, and the whole inner area when the
// frame would be too small there to read.
void TableUI::PlaceGameOverDisplay() {
    engine::Node& folder = *GameOverFolder;
    const Vec2 inner = Inner->Size();
    engine::Rect area{0, 0, inner.x, inner.y}; // in the inner area's units, from its lower-left corner
    const std::optional<CellRect>& place =
        model.PlannedPictureLocation() ? model.PlannedPictureLocation() : RevealedPictureLocation();
    const engine::Node* frame = folder.ChildCount() > 0 ? folder.Child(0) : nullptr;
    const engine::ScaleToFit* fit = frame ? frame->GetComponent<engine::ScaleToFit>() : nullptr;
    if (place && fit) {
        const Vec2 cell = ShownCellSize();
        const Vec2 cells0 =
            common::GetLocalPositionAtScreenPos(*Inner, TableContentAbsRect.Min()) - cell * 0.5f;
        const Vec2 cells1 = cells0 + Cell{width, height}.Scaled(cell);
        const Vec2 picture0 = cells0 + place->position.Scaled(cell);
        const Vec2 picture1 = picture0 + place->size.Scaled(cell);
        const engine::Rect bands[] = {
            {cells0.x, picture1.y, cells1.x - cells0.x, cells1.y - picture1.y}, // above
            {cells0.x, cells0.y, cells1.x - cells0.x, picture0.y - cells0.y},   // below
            {cells0.x, cells0.y, picture0.x - cells0.x, cells1.y - cells0.y},   // left
            {picture1.x, cells0.y, cells1.x - picture1.x, cells1.y - cells0.y}, // right
        };
        const auto scaleIn = [&](const engine::Rect& band) {
            return engine::ScaleToFit::ScaleFor(frame->Size(), band.Size(), fit->Margin, fit->Largest);
        };
        const engine::Rect* best = &bands[0];
        for (const engine::Rect& band : bands)
            if (scaleIn(band) > scaleIn(*best)) best = &band;
        if (scaleIn(*best) >= GAME_OVER_SMALLEST_SCALE) area = *best;
    }
    // Stretched over its area: the frame's own fit shrinks the panel into it.
    folder.SetAnchors({0, 0}, {1, 1});
    folder.SetPivot({0.5f, 0.5f});
    folder.SetSizeDelta(area.Size() - inner);
    folder.SetAnchoredPosition(area.Center() - inner * 0.5f);
}

} // namespace table
