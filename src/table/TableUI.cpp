// TableUI: start and clearing, sizing and layout, the floor and picture layers, cells and
// positions, the per-frame refresh and the title.

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "common/ColorMath.h"
#include "common/CommonMath.h"
#include "common/ExtensionMethods.h"
#include "common/ListPool.h"
#include "effects/GridUI.h"
#include "effects/PictureCompletedAnimation.h"
#include "effects/PolygonLineUI.h"
#include "effects/Shake.h"
#include "effects/TableRail.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "i18n/Trans.h"
#include "persistence/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace table {

using common::Cell;
using common::CommonMath;
using engine::Vec2;

namespace {
constexpr engine::Color FLOOR_GRAY{0.5f, 0.5f, 0.5f, 1};
constexpr float FLOOR_MAX_GRAY = 0.3f;
constexpr double RELAYOUT_DELAY_SEC = 0.01;

std::string SizeText(Cell size) {
    return engine::Format("({0}, {1})", size.x, size.y);
}

std::string CellSizeText(Vec2 size) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(size.x),
                  static_cast<double>(size.y));
    return text;
}

// Stretched over the parent, each edge moved inwards by its inset (negative: outwards).
void StretchWithInsets(engine::Node& node, Vec2 lowerLeft, Vec2 upperRight) {
    node.SetAnchors({0, 0}, {1, 1});
    node.SetPivot({0.5f, 0.5f});
    node.SetSizeDelta(-(lowerLeft + upperRight));
    node.SetAnchoredPosition((lowerLeft - upperRight) * 0.5f);
}
} // namespace

int TableUI::PlayerCount() {
    return persistence::Settings::The().PlayerCount;
}

float TableUI::LocalToWorldFactor() const {
    const engine::CanvasScaler* canvas = GetNode().GetComponentInParent<engine::CanvasScaler>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

bool TableUI::IsPortrait() const {
    const Vec2 screen = GetScene().ScreenSize();
    return screen.x < screen.y;
}

// ---- Creation ------------------------------------------------------------------------------------

void TableUI::Start() {
    CheckSceneReferences();
    StartLivesAndTime();
    RefreshFloorSpriteIndexModulo();
}

// What this table draws and plays with; the parts still to come (game over, the settings
// highlight, the start sound) check their own when they come.
void TableUI::CheckSceneReferences() const {
    EnsureNotNull(PictureLayer, FloorLayer, PictureOutline, PipeLayer, Grid, CellBonusFolder, ShadowFolder,
                  PipeAssemblyFolder, FallingFolder, TableContent, Inner, Header, OuterFrame, PlayScreen,
                  LevelText, TableRail, PictureCompletedAnimation);
    EnsureNotNull(PutAudio, PutOverwrite, WaterflowLoopAudio, RazorLoopAudio, BlinkCellAudio,
                  RevealPictureLocationAudio, CellBonusLifeAudio, RazorFailAudio, RecyclerAudio, BombAudio,
                  BombFailAudio);
    EnsureNotNull(MiniShop, MinishopBuyAudio, MinishopFailedAudio);
}

void TableUI::RefreshFloorSpriteIndexModulo() {
    const int count = static_cast<int>(FloorSprites.size());
    const int side = common::RoundToInt(std::sqrt(static_cast<float>(count)));
    if (count == 0 || side * side != count) throw std::runtime_error("ERROR-6480");
    floorSpriteIndexModulo = side;
}

// ---- Start -----------------------------------------------------------------------------------------

TableUI::Dimensions TableUI::CalculateTableDimensions(float availableWidth, float availableHeight) {
    const float a = availableHeight / availableWidth;
    const float b = std::sqrt(static_cast<float>(TARGET_CELL_COUNT) / a);
    // A play area too small to be measured (a window shrunk to nothing) still gets one cell.
    const bool measurable = availableWidth > 0 && availableHeight > 0 && std::isfinite(b);
    const int w = measurable ? std::max(1, common::RoundToInt(b)) : 1;
    const int h = measurable ? std::max(1, common::RoundToInt(a * b)) : 1;
    const float side = availableHeight > 0 ? availableHeight / static_cast<float>(h) : 1.0f;
    return {w, h, {side, side}};
}

void TableUI::Init(const pieces::StationParameters& newStation, std::function<void(bool)> whenGameEnded) {
    station = newStation;
    actionWhenGameEnded = std::move(whenGameEnded);
    IsTutorialMode = station.ID == 1;

    const Dimensions size =
        CalculateTableDimensions(PlayScreen->Size().x - SIDE_MARGIN_UNITS, Inner->Size().y);
    const bool sizeChanged = size.Width != width || size.Height != height;
    width = size.Width;
    height = size.Height;
    const float side = FittedCellSide();
    CellSize = {side, side};
    AdjustTableRailAndContent();

    RefreshRailColor();
    CommonComponent::SetInactive(ButtonSettingsBlinkingColorsAnimation.Get(), GameOverFolder.Get());

    FloorColor = station.FloorColor;
    // A station without a floor picture of its own keeps the scene's set: tiles without a
    // picture would be bare squares.
    if (!station.FloorSprite.empty()) FloorSprites.assign(1, station.FloorSprite);
    // The order mode's square must stay inside the set the game now uses.
    RefreshFloorSpriteIndexModulo();
    Clear(sizeChanged);

    TableModel::StationStart start;
    model.StartStation(station, IsTutorialMode, PlayerCount(), start);
    ShowBricks(start.bricks);
    if (!start.bonusLevelKnown) engine::Log::Error("ERROR-7690");
    if (start.revealed) ShowPictureLocation(*start.revealed);
    if (start.planned) ShowPlannedPictureLocation(*start.planned); // the coins reveal it there
    if (!IsTutorialMode && station.CoinCount == 0 && !start.revealed) WarnNoPictureToReveal();
    ShowAfterPut(start.counted);
    for (int player = 0; player < PlayerCount(); ++player)
        ShowDealtPipeAssembly(player);
    CheckModel();
    PlayOnce(GameStarted);
    StartTutorialIfTutorialMode();

    const int pictureArea = station.PictureSize.x * station.PictureSize.y;
    engine::Log::Info(engine::Format(
        "Table #{0} inited: {1}x{2}={3}  PictureSize: {4}x{5}={6}  Bricks: {7}  Free: {8}   CellSize(local): "
        "{9}. Good luck!",
        station.ID, width, height, width * height, station.PictureSize.x, station.PictureSize.y, pictureArea,
        station.BrickCount, width * height - station.BrickCount - pictureArea, CellSizeText(CellSize)));
}

void TableUI::Clear(bool isResizeNeeded) {
    // Nothing of the last game may go on over this one: a picture still being installed, pipes
    // about to blink, a coin about to be collected.
    StopTableRoutines();
    model.Reset(width, height, isResizeNeeded);
    pipeArray.Reset(isResizeNeeded, width, height);
    floorArray.Reset(isResizeNeeded, width, height);
    pictureArray.Reset(isResizeNeeded, width, height);

    PipeLayer->SetActive(true);
    DestroyChildren(*PipeLayer);
    InitFloorLayer();
    HideAllPicturePieces();
    ForgetPictureLocationPlan();
    RefreshAllCells();

    DestroyChildren(*CellBonusFolder);
    DestroyChildren(*FallingFolder);
    DestroyChildren(*PipeAssemblyFolder);
    DestroyChildren(*ShadowFolder);

    waterflowList.clear();
    StopDedicated(RazorLoopAudio);
    StopDedicated(WaterflowLoopAudio);

    currentCellBonus = nullptr;
    RefreshTitle();
    SetLives(TableModel::START_LIVES);
    ResetScoreDisplay();
    InitMiniShop();
    ResetTimeLeftDisplay();
    HidePictureCompletedAnimation();
    FitCelebrationToCells(cellScale); // hidden: back to the frame as it is
}

// Station 1's scripted tutorial, shown exactly in tutorial mode. Without a tutorial the tutorial is
// over as soon as it begins: station 1 is played as a game, with its pieces in the players' hands.
void TableUI::StartTutorialIfTutorialMode() {
    if (Tutorial) Tutorial->SetActive(IsTutorialMode);
    if (!IsTutorialMode) return;
    if (StartTutorial)
        StartTutorial();
    else
        ResetTableAfterTutorial();
}

void TableUI::ResetTableAfterTutorial() {
    IsTutorialMode = false;
    Clear(false);
    if (const std::optional<CellRect> revealed = model.StartAfterTutorial(station))
        ShowPictureLocation(*revealed);
    else
        WarnNoPictureToReveal();
    PlayOnce(GameStarted);
    for (int player = 0; player < PlayerCount(); ++player)
        ShowDealtPipeAssembly(player);
    RefreshTitle();
}

// ---- Layout --------------------------------------------------------------------------------------

// The side of the square cells that fit the game's Width x Height into the play area as it is now
// (layout units): the rows fill the inner height, unless the rows would then reach over the rail to
// the screen's sides (rows rounded up on a screen of about the table's own shape, 4:3 or 16:10, or
// a game begun in the other orientation); then the cells shrink until the rail shows beside the frame.
float TableUI::FittedCellSide() const {
    const float innerHeight = Inner->Size().y;
    const float tall = innerHeight > 0 ? innerHeight / static_cast<float>(height) : 1.0f;
    const float widest =
        (PlayScreen->Size().x - 2 * (MIN_SIDE_RAIL_UNITS + InnerInset())) / static_cast<float>(width);
    return widest > 0 ? std::min(tall, widest) : tall;
}

void TableUI::AdjustTableRailAndContent() {
    engine::Node& table = GetNode();
    if (width > 0 && height > 0) {
        // The game's pieces, pipes, tiles and effects keep their places in CellSize; a new frame
        // scales their layers, so what moves, falls or is dragged just then goes on in the same cells.
        const float scaleBefore = cellScale;
        cellScale = FittedCellSide() / CellSize.x;
        for (engine::Node* layer :
             {PictureLayer.Get(), FloorLayer.Get(), &PictureOutline->GetNode(), PipeLayer.Get(),
              CellBonusFolder.Get(), ShadowFolder.Get(), PipeAssemblyFolder.Get(), FallingFolder.Get()})
            layer->SetLocalScale(cellScale);
        const Vec2 cell = ShownCellSize();
        const Vec2 cells{cell.x * static_cast<float>(width), cell.y * static_cast<float>(height)};
        const float frameWidth = std::max(cells.x + 2 * InnerInset(), MinWidth);
        table.SetSize({frameWidth, table.Size().y});
        // Cells narrower than the frame (a game begun in the other orientation, in a frame that
        // keeps room for the header) or lower than the inner area (cells narrowed by the screen's
        // width) sit in its middle.
        const Vec2 spare{(frameWidth - 2 * InnerInset() - cells.x) / 2, (Inner->Size().y - cells.y) / 2};
        StretchWithInsets(*TableContent, cell * 0.5f + spare, cell * 0.5f + spare);
        FitCelebrationToCells(scaleBefore);
        AdjustGridAndRail();
    }
    TableContentAbsRect = common::ToWorldRect(*TableContent);
    if (GameOverFolder && GameOverFolder->ActiveSelf())
        PlaceGameOverDisplay(); // beside the picture's place as it is now
    laidOutSize = table.Size();
    laidOutFactor = LocalToWorldFactor();
}

// The celebration works in the cells it began with (its trail round the picture's place, the
// picture's flight and size): a new frame scales it as it scales the layers, and its rect, in those
// units, stays as large as the content on the screen, so its middle stays the picture's resting
// place. Hidden, it takes the frame as it is, for the next game's celebration.
void TableUI::FitCelebrationToCells(float scaleBefore) {
    if (!PictureCompletedAnimation) return;
    engine::Node& celebration = PictureCompletedAnimation->GetNode();
    const float scale =
        celebration.ActiveSelf() ? celebration.LocalScale().x * cellScale / scaleBefore : 1.0f;
    celebration.SetLocalScale(scale);
    celebration.SetSizeDelta(TableContent->Size() * (1 / scale - 1));
}

// How far the inner area lies in from the table's left edge.
float TableUI::InnerInset() const {
    const engine::Node& table = GetNode();
    const Vec2 innerLowerLeft = table.ScreenToLocal(Inner->LocalToScreen(Inner->LocalRect().Min()));
    return innerLowerLeft.x - table.LocalRect().xMin();
}

void TableUI::AdjustGridAndRail() {
    if (effects::GridUI* grid = Grid.Get()) {
        grid->GetNode().SetActive(true);
        grid->Size = {width, height};
        grid->LineWidth = 1;
        grid->SetColor(engine::Color::Black());
        // Half a cell beyond the cell centres: the outermost lines run along the table's edges.
        StretchWithInsets(grid->GetNode(), ShownCellSize() * -0.5f, ShownCellSize() * -0.5f);
        grid->SetRaycastTarget(false);
        grid->Refresh();
    }
    if (effects::TableRail* rail = TableRail.Get()) {
        const float side = common::ToWorldRect(*OuterFrame).x / LocalToWorldFactor();
        rail->offsetMin.x = side;
        rail->offsetMax.x = side;
        rail->Refresh();
    }
}

// The model's pool follows how the player is doing (after every put) and may switch to a help
// pool; the rail shows which.
void TableUI::RefreshRailColor() {
    effects::TableRail* rail = TableRail.Get();
    if (!rail) return;
    rail->SetColor(GetRailColor(pieces::GetHelpIndex(model.CurrentPool())));
    rail->Refresh();
    for (const engine::Ref<engine::Image>& frame : Frames)
        if (frame) frame->SetColor(rail->GetColor());
}

engine::Color TableUI::GetRailColor(int helpIndex) const {
    switch (helpIndex) {
    case 1:
        return RailColorHelp1;
    case 2:
        return RailColorHelp2;
    case 3:
        return RailColorHelp3;
    default:
        return station.RailColor;
    }
}

void TableUI::Update() {
    WatchLayout();
}

// Hiding the table stops its routines, a pending layout among them: it is looked at again when shown.
void TableUI::OnDisable() {
    relayoutPending = false;
}

// Every timed routine of the table; a pending layout is looked at again at the next change.
void TableUI::StopTableRoutines() {
    StopAllRoutines();
    relayoutPending = false;
}

// A new window size (or a turned phone) lays the table out again shortly after, in the same cells
// fitted to the new frame. A table that only moved on the screen (a wider window) needs it too: the
// cells under the players' fingers are found through the content's screen rectangle.
void TableUI::WatchLayout() {
    if (relayoutPending) return;
    const bool moved = GetNode().Size() != laidOutSize || LocalToWorldFactor() != laidOutFactor ||
                       common::ToWorldRect(*TableContent) != TableContentAbsRect;
    if (!moved) return;
    relayoutPending = true;
    ExecuteAfter(RELAYOUT_DELAY_SEC, [this] {
        relayoutPending = false;
        AdjustTableRailAndContent();
    });
}

// ---- Floor -----------------------------------------------------------------------------------------

void TableUI::InitFloorLayer() {
    engine::Node& layer = *FloorLayer;
    layer.SetActive(true);
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++i) {
            engine::Image* tile = i < layer.ChildCount()
                                      ? layer.Child(i)->GetComponent<engine::Image>()
                                      : CreateNodeWith<engine::Image>("Floor", layer, CellSize);
            AlignNodeToCell(*tile, {x, y});
            tile->SetSprite(GetFloorSprite(x, y));
            tile->GetNode().SetLocalRotationZ(
                FloorRandomRotate ? 90.0f * static_cast<float>(CommonMath::GetRandomInt(0, 4)) : 0.0f);
            tile->SetColor(GetFloorColor(x, y));
            tile->SetRaycastTarget(false);
            tile->GetNode().SetActive(true);
            floorArray.At(x, y) = tile;
        }
    }
    model.CoverWithFloor();
    for (; i < layer.ChildCount(); ++i)
        layer.Child(i)->SetActive(false);
}

const std::string& TableUI::GetFloorSprite(int x, int y) const {
    if (pictureArray.At(x, y)) return FloorSpriteAbovePicture;
    switch (FloorMode) {
    case FloorTileModes::Order: {
        const int m = floorSpriteIndexModulo;
        return FloorSprites[static_cast<size_t>(CommonMath::SafeModuloInt(x, m) +
                                                m * CommonMath::SafeModuloInt(height - y, m))];
    }
    case FloorTileModes::Random:
        return FloorSprites[static_cast<size_t>(
            CommonMath::GetRandomInt(0, static_cast<int>(FloorSprites.size())))];
    case FloorTileModes::OnlyOne:
        break;
    }
    return FloorSprites.front();
}

engine::Color TableUI::GetFloorColor(int, int) const {
    if (station.ID == 1 || !FloorRandomColor) return FloorColor;
    return common::LerpColor(FloorColor, FLOOR_GRAY, CommonMath::GetRandomFloat(0, FLOOR_MAX_GRAY));
}

// ---- Cells -----------------------------------------------------------------------------------------

void TableUI::RefreshCellOnAllLayers(Cell cell) {
    pieces::PipeUI* pipe = pipeArray[cell].Get();
    engine::Image* floor = floorArray[cell].Get();
    if (engine::RawImage* picture = pictureArray[cell].Get()) picture->GetNode().SetActive(!pipe && !floor);
    if (pipe) pipe->GetNode().SetActive(true);
    if (floor) {
        floor->GetNode().SetActive(!pipe);
        floor->SetColor(GetFloorColor(cell.x, cell.y));
        const std::string& sprite = GetFloorSprite(cell.x, cell.y);
        if (floor->Sprite() != sprite) floor->SetSprite(sprite);
    }
}

void TableUI::RefreshAllCells() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            RefreshCellOnAllLayers({x, y});
}

Cell TableUI::GetCellAtScreenPosition(Vec2 screenPos) const {
    const Vec2 inCells =
        (screenPos - TableContentAbsRect.Min()).Divided(ShownCellSize() * LocalToWorldFactor());
    return {common::RoundToInt(inCells.x), common::RoundToInt(inCells.y)};
}

Vec2 TableUI::GetAlignedScreenPositionToCell(Vec2 screenPos) const {
    const Cell cell = GetCellAtScreenPosition(screenPos);
    return GetScreenPositionOfCell(
        {CommonMath::Clamp(cell.x, 0, width - 1), CommonMath::Clamp(cell.y, 0, height - 1)});
}

Vec2 TableUI::GetScreenPositionOfCell(Cell cell) const {
    return TableContentAbsRect.Min() + cell.Scaled(ShownCellSize() * LocalToWorldFactor());
}

void TableUI::AlignNodeToCell(engine::Node& node, Cell cell) const {
    node.SetLocalPosition(GetLocalPositionOfCell(cell));
    node.SetLocalScale(1);
    node.SetSize(CellSize);
}

// ---- Hidden picture ------------------------------------------------------------------------------

void TableUI::RevealPictureLocation(PictureLocationModes mode) {
    if (model.RevealedPictureLocation()) {
        model.HidePicture();
        floorArray.Fill({});
        pictureArray.Fill({});
        InitFloorLayer();
        HideAllPicturePieces();
        RefreshAllCells();
    }
    if (!TableModel::HasPictureToReveal(station)) return WarnNoPictureToReveal();
    ShowPictureLocation(model.RevealPictureLocation(station.PictureSize, mode));
}

void TableUI::WarnNoPictureToReveal() const {
    engine::Log::Warning("RevealPictureLocation(): station's Picture or its size is null");
}

void TableUI::ShowPictureLocation(CellRect location) {
    ForgetPictureLocationPlan();
    if (location.size != station.PictureSize)
        engine::Log::Info(engine::Format("Picture size shrinked from {0} to {1}",
                                         SizeText(station.PictureSize), SizeText(location.size)));
    InstallPictureUnderLocation(station.Picture, location);
}

void TableUI::InstallPictureUnderLocation(const std::string& picture, CellRect cellLocation) {
    StopRoutine(installRoutine);
    installRoutine = StartRoutine(InstallPicture(picture, cellLocation));
}

engine::Routine TableUI::InstallPicture(std::string picture, CellRect location) {
    PlayOnce(RevealPictureLocationAudio);
    PictureLayer->SetActive(true);
    pictureArray.Fill({});

    common::PooledList<Cell> offsets;
    for (int j = 0; j < location.size.y; ++j)
        for (int k = 0; k < location.size.x; ++k)
            offsets->push_back({k, j});
    CommonMath::Mix(*offsets);
    const double startTime = GetTime().time;
    const size_t count = offsets->size();
    const Vec2 pieceSize{1.0f / static_cast<float>(location.size.x),
                         1.0f / static_cast<float>(location.size.y)};

    engine::Node& layer = *PictureLayer;
    for (size_t i = 0; i < count; ++i) {
        const Cell offset = (*offsets)[i];
        const Cell cell = location.position + offset;
        engine::RawImage* piece = i < layer.ChildCount()
                                      ? layer.Child(i)->GetComponent<engine::RawImage>()
                                      : CreateNodeWith<engine::RawImage>("Picture", layer, CellSize);
        AlignNodeToCell(*piece, cell);
        pictureArray[cell] = piece; // the model's since the reveal
        piece->SetRaycastTarget(false);
        piece->SetArt(picture);
        piece->SetUVRect({static_cast<float>(offset.x) * pieceSize.x,
                          static_cast<float>(offset.y) * pieceSize.y, pieceSize.x, pieceSize.y});
        RefreshCellOnAllLayers(cell);
        const double elapsed = GetTime().time - startTime;
        if (!(elapsed / PICTURE_INSTALL_SEC * static_cast<double>(count) > static_cast<double>(i)))
            co_await engine::NextFrame{};
    }
}

void TableUI::HideAllPicturePieces() {
    engine::Node& layer = *PictureLayer;
    layer.SetActive(true);
    for (size_t i = 0; i < layer.ChildCount(); ++i)
        layer.Child(i)->SetActive(false);
}

// ---- Per frame -----------------------------------------------------------------------------------

void TableUI::Refresh() {
    ThrowIfAFlowToEndLostAPipe();
    // The tutorial's bar stands still.
    model.Step(GetTime().deltaTime, !IsTutorialMode, *this);
    steppedFrame = GetTime().frameCount;
    RefreshShadows();
    if (!IsTutorialMode) RefreshMiniShop();
    if (LevelText) LevelText->GetNode().SetActive(!IsMiniShopOpenAndBuyableVisible());
}

void TableUI::WaterPoured(const TableModel::Flow& flow, std::span<const TableModel::WaterChange> changes) {
    if (Waterflow* shown = FindWaterflow(flow.Id)) shown->ShowWater(changes, GetTime());
}

Waterflow* TableUI::FindWaterflow(int32_t id) const {
    const auto found = std::find_if(waterflowList.begin(), waterflowList.end(),
                                    [id](const std::unique_ptr<Waterflow>& w) { return w->Id() == id; });
    return found == waterflowList.end() ? nullptr : found->get();
}

void TableUI::RefreshTitle() {
    if (!LevelText) return;
    LevelText->SetText(IsTutorialMode
                           ? std::string()
                           : engine::Format(i18n::Trans::Get(i18n::Trans::Game::LevelXXFormat), station.ID));
}

// ---- Sounds ----------------------------------------------------------------------------------------

void TableUI::PlayOnce(const engine::AudioClip* clip) const {
    if (audio::SoundManager::The && clip) audio::SoundManager::The->Play(clip);
}

void TableUI::StopDedicated(const engine::AudioClip* clip) const {
    if (audio::SoundManager::The && clip) audio::SoundManager::The->StopDedicated(clip);
}

bool TableUI::IsMoving() const {
    if (!waterflowList.empty()) return true;
    if (const engine::Node* falling = FallingFolder.Get())
        for (size_t i = 0; i < falling->ChildCount(); ++i)
            if (falling->Child(i)->ActiveSelf()) return true;
    for (int player = 0; player < PlayerCount(); ++player)
        if (const pieces::PipeAssemblyUI* piece = GetPlayerPipeAssembly(player);
            piece && (piece->IsAnimating() || piece->PipeFolder->GetComponent<effects::Shake>()))
            return true;
    return false;
}

} // namespace table
