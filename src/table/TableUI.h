#pragma once
// TableUI: the board on which a station is played. A grid of Width x Height square cells, counted
// once a game so that about 155 cells fill the play area, with three cell layers (bottom to top:
// the hidden picture, the gray floor tiles, the pipes) and above them the folders of the cell bonus
// marks, the shadows of the players' pieces, the pieces themselves and the falling effects.
//
// Every layer and folder shares one local frame whose origin is the centre of cell (0, 0): the
// centre of cell (x, y) lies at (x, y) x CellSize. The layers are scaled so that the cells fit the
// play area as it is now (a resized window, a turned phone): one cell measures ShownCellSize() x
// LocalToWorldFactor screen pixels, which is CellSize x LocalToWorldFactor until the frame changes.
//
// One class, one file a concern:
//   TableUI.cpp          start, clearing, sizing and layout, floor and picture layers, cells and
//                        positions, the per-frame refresh, the title
//   TablePut.cpp         putting pieces: the cell rule, PutPipeAssembly, PutPipe, PickUpPipe, the
//                        bookkeeping after a put
//   TableLoops.cpp       showing the water flow the model started on a loop or the razor's path
//   TableCompletion.cpp  the end of a water flow: score, falling pipes, floor tiles, completion,
//                        the blinking of pipes that block the picture
//   TablePlayers.cpp     the views of the players' pieces (the model's data) and their shadows
//   TablePutFeedback.cpp what a put looks like: the glow of a put, the shake and flash of a refused
//                        one, the wait of the next piece, the shadow's marks where a piece cannot go
//   TableSpecialPieces.cpp  the razor, the recycler and the bomb
//   TableBricks.cpp      the bricks scattered at the start, shown
//   TableCellBonus.cpp   the cell bonuses' marks and the coins as they come, go and fall
//   TableMiniShop.cpp    the mini shop in the header: its steps and the purchase
//   TableLivesAndTime.cpp  lives, the time bar, the score display's doors, game over
//   TableInfoPopups.cpp  the first-time explanations, asked of the play screen
// The water flow itself is Waterflow.h. The cells (kinds, locks, floor tiles, picture pieces) and
// the rules that read only them (the put rule, paths and loops, statistics, the picture's place,
// the floor's points, completion), the time bar, the cell bonuses and coins and the bricks' scatter,
// and the conduct of a game (its start, the pieces dealt after a flow's end and a lost life, its
// end, the shop's purchase) are the model's, table/model/TableModel.h: the table changes them there
// first and mirrors what the model says on its layers.

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "common/FunctionFloat.h"
#include "common/FunctionInt.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"
#include "pieces/PlayerMark.h"
#include "pieces/StationParameters.h"
#include "table/CellArray.h"
#include "table/CellBonusUI.h"
#include "table/ScoreDisplay.h"
#include "table/TableTypes.h"
#include "table/TimeLeftDisplay.h"
#include "table/Waterflow.h"
#include "table/model/TableModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class CanvasScaler;
}
namespace effects {
class GridUI;
class PictureCompletedAnimation;
class PolygonLineUI;
class TableRail;
} // namespace effects

namespace table {

class Buyable;
class MiniShop;

// The play screen as the table sees it: the table tells it things through this, never by knowing
// the window.
class ITableOwner {
public:
    virtual ~ITableOwner() = default;
    // Whether the game runs (not paused, not ended).
    virtual bool IsRunning() const = 0;
    // The back or the pause button, by the score: called after every put.
    virtual void RefreshBackButtonAndPauseButton() = 0;
    // The first-time explanation of a piece's type or of a new bonus's kind; an owner without
    // explanations lets them pass.
    virtual void ShowInfoPopupFor(pieces::PipeAssemblyTypes) {}
    virtual void ShowInfoPopupFor(const CellBonusUI&) {}
};

class TableUI : public common::CommonComponent,
                public pieces::IPipeCellSource,
                private TableModel::StepEvents {
    friend struct TableTestAccess; // tests set the score

public:
    // ---- Scene -----------------------------------------------------------------------------------
    engine::Color RailColorHelp1{0.9f, 0.9f, 0.3f, 1}, RailColorHelp2{0.95f, 0.6f, 0.3f, 1},
        RailColorHelp3{1, 0.3f, 0.3f, 1};
    engine::Ref<engine::Node> PictureLayer, FloorLayer, PipeLayer;
    engine::Ref<effects::GridUI> Grid;
    engine::Ref<engine::Node> CellBonusFolder, ShadowFolder, PipeAssemblyFolder, FallingFolder;
    std::string ShadowSprite;        // also the flash over a put's cells and over refusing ones
    std::string ShadowRefusedSprite; // over a shadow's cell where the piece cannot go
    // In a two-player game each player's shadows show that player's mark instead of ShadowSprite.
    std::array<pieces::PlayerMark, 2> PlayerMarks;
    bool FloorRandomRotate = false, FloorRandomColor = false;
    FloorTileModes FloorMode = FloorTileModes::Order;
    std::vector<std::string> FloorSprites; // a square number of pictures
    engine::Color FloorColor{0, 1, 1, 1};
    std::string FloorSpriteAbovePicture;
    // The area of the cell centres, and the same on the screen (pixels), kept up to date.
    engine::Ref<engine::Node> TableContent;
    engine::Rect TableContentAbsRect;
    // The inner area (its height sets the cell size), the header, the outer frame (its left edge
    // sets the rail's width), and the play screen's own rectangle (its width less 160 units is the
    // width the table may take).
    engine::Ref<engine::Node> Inner, Header, OuterFrame, PlayScreen;
    float MinWidth = 0; // the narrowest the table may be (layout units): the header's items need room
    engine::Ref<engine::Label> LevelText;
    bool IsTutorialMode = false;
    engine::Vec2 CellSize{222, 222}; // one cell in the layers' frame, set at Init for the game
    // One cell in the table content's frame (layout units): CellSize fitted to the frame as it is now.
    engine::Vec2 ShownCellSize() const { return CellSize * cellScale; }
    ITableOwner* GameWindow = nullptr; // the play screen; without one the table counts as running
    engine::Ref<effects::TableRail> TableRail;
    engine::Ref<effects::PictureCompletedAnimation> PictureCompletedAnimation; // over the table content
    // The edge of the picture's place over the floor, drawn faintly while the place is only chosen
    // (a station with coins, until they reveal the picture); a layer of the table content.
    engine::Ref<effects::PolygonLineUI> PictureOutline;
    static constexpr float PICTURE_OUTLINE_CELLS = 0.12f; // the outline's width, of a cell
    std::vector<engine::Ref<engine::Image>> Frames;       // drawn in the rail's colour
    std::string ScoreFontAsset;
    engine::Ref<engine::Node> GameOverFolder;
    engine::Ref<engine::Node> ButtonSettingsBlinkingColorsAnimation;
    engine::Ref<engine::Label> TextDebug; // optional
    // Station 1's tutorial: its node, shown exactly in tutorial mode, and what starts it (the
    // tutorial lies over the play screen, which the table does not know). A table without one
    // plays station 1 as a game at once.
    engine::Ref<engine::Node> Tutorial;
    std::function<void()> StartTutorial;

    const engine::AudioClip* GameStarted = nullptr;
    const engine::AudioClip* CellBonusAppearAudio = nullptr;
    const engine::AudioClip* CellBonusDisappearAudio = nullptr;
    const engine::AudioClip* CellBonusLifeAudio = nullptr;
    const engine::AudioClip* PutAudio = nullptr;
    const engine::AudioClip* PutOverwrite = nullptr;
    std::vector<const engine::AudioClip*> PutFailAudios; // by piece size: small, medium, large
    const engine::AudioClip* RazorLoopAudio = nullptr;
    const engine::AudioClip* RazorFailAudio = nullptr;
    const engine::AudioClip* RecyclerAudio = nullptr;
    const engine::AudioClip* BombAudio = nullptr;
    const engine::AudioClip* BombFailAudio = nullptr;
    const engine::AudioClip* WaterflowLoopAudio = nullptr;
    const engine::AudioClip* CoinAudio = nullptr;
    const engine::AudioClip* BlinkCellAudio = nullptr;
    const engine::AudioClip* RevealPictureLocationAudio = nullptr;
    const engine::AudioClip* MinishopBuyAudio = nullptr;
    const engine::AudioClip* MinishopFailedAudio = nullptr;
    const engine::AudioClip* DeathAudio = nullptr;
    const engine::AudioClip* GameOverAudio = nullptr;
    std::vector<const engine::AudioClip*> FallingAssemblyAudios; // by loop length
    std::vector<const engine::AudioClip*> FallingFloorAudios;    // one at random

    // ---- Tuning ----------------------------------------------------------------------------------
    static constexpr int TARGET_CELL_COUNT = 155;
    static constexpr float SIDE_MARGIN_UNITS = 160;  // of the play screen's width, for the rail
    static constexpr float MIN_SIDE_RAIL_UNITS = 50; // of the rail left showing beside the frame
    static constexpr float PICTURE_INSTALL_SEC = 0.6f;
    static constexpr float BLINK_DELAY_SEC = 2;
    static const common::FunctionInt FuncFallingSoundIndex;
    static const common::FunctionInt FuncPipeAssemblySizeToSoundIndex;
    static const common::FunctionFloat FuncBlink;

    // ---- Start and lifecycle ---------------------------------------------------------------------
    // A new game on the station; the play screen is told through actionWhenGameEnded (true when
    // the picture was completed).
    void Init(const pieces::StationParameters& station, std::function<void(bool)> actionWhenGameEnded);
    void Clear(bool isResizeNeeded);
    void ResetTableAfterTutorial();
    // The per-frame step, while the game runs.
    void Refresh();
    // Stops everything that still runs on the table: its routines and its looping sounds. The play
    // screen calls it when it closes.
    void ShutDown();
    // The looping sounds of the running flows, around a pause of the play screen.
    void PauseLoopAudios();
    void ResumeLoopAudios();

    bool IsCompleted() const { return model.IsCompleted(); }
    // Something on the table moves smoothly: water runs, something falls off it or flashes on it,
    // or a player's piece fades, snaps, turns or shakes.
    bool IsMoving() const;
    static int PlayerCount();
    bool IsEnabled() const { return GameWindow == nullptr || GameWindow->IsRunning(); }
    int Width() const { return width; }
    int Height() const { return height; }
    const pieces::StationParameters& Station() const { return station; }
    int PutCounter() const { return model.PutCounter(); }
    float PlayTimeSec() const { return model.PlayTimeSec(); }
    int Lives() const { return model.Lives(); }
    const std::optional<CellRect>& RevealedPictureLocation() const { return model.RevealedPictureLocation(); }

    // The score: the target of the score display, whose counter may still be spinning towards it.
    int32_t Score() const { return TargetScore(); }
    // Points won or spent (never below zero), shown at once on the score display's target.
    void AddScore(int32_t points);

    // Screen pixels per layout unit: the scale factor of the canvas the table lies on.
    float LocalToWorldFactor() const;
    // The screen is narrower than it is high.
    bool IsPortrait() const;

    // Cells and sizes for about 155 square cells in the available area (layout units).
    struct Dimensions {
        int Width, Height;
        engine::Vec2 CellSize;
    };
    static Dimensions CalculateTableDimensions(float availableWidth, float availableHeight);

    // ---- Lives, time and score (TableLivesAndTime.cpp) --------------------------------------------
    engine::Ref<table::ScoreDisplay> ScoreDisplay;
    engine::Ref<table::TimeLeftDisplay> TimeLeftDisplay;
    engine::Ref<engine::Label> LivesText; // the lives as hearts
    // Stores the lives and shows them on LivesText.
    void SetLives(int32_t value);
    // One life more, with its sound and a heart flying up from the screen position.
    void IncreaseLives(engine::Vec2 screenPosition);
    // The life the model has just gained, shown so.
    void ShowLifeGained(engine::Vec2 screenPosition);
    // A full bar (an info popup's reading time costs nothing), or one player's share of it.
    void IncreaseTimeLeftImmediatelly(bool forceMaxValue);
    // A life goes with the players' pieces, as when the bar runs empty; the last one ends the game.
    void TimeLeftDisplay_TimeIsUp();

    // ---- Cells and positions ---------------------------------------------------------------------
    // The cell whose centre is nearest (halves to even); it may lie outside the table.
    common::Cell GetCellAtScreenPosition(engine::Vec2 screenPos) const;
    // The screen position of the centre of the nearest cell inside the table.
    engine::Vec2 GetAlignedScreenPositionToCell(engine::Vec2 screenPos) const;
    // The screen position of the cell's centre (pixels), inside the table or not.
    engine::Vec2 GetScreenPositionOfCell(common::Cell cell) const;
    engine::Vec2 GetLocalPositionOfCell(common::Cell cell) const { return cell.Scaled(CellSize); }
    engine::Vec2 GetLocalPositionOfCell(int cellX, int cellY) const {
        return GetLocalPositionOfCell({cellX, cellY});
    }
    // Local position at the cell, scale 1, size CellSize.
    void AlignNodeToCell(engine::Node& node, common::Cell cell) const;
    void AlignNodeToCell(const engine::Component& component, common::Cell cell) const {
        AlignNodeToCell(component.GetNode(), cell);
    }
    bool IsWithinTable(common::Cell cell) const { return model.IsWithinTable(cell); }
    bool IsWithinTable(std::optional<common::Cell> cell) const { return cell && IsWithinTable(*cell); }
    pieces::PipeUI* GetPipe(common::Cell cell) const { return pipeArray[cell].Get(); }
    pieces::PipeUI* GetPipe(std::optional<common::Cell> cell) const {
        return cell ? GetPipe(*cell) : nullptr;
    }
    engine::Image* GetFloor(common::Cell cell) const { return floorArray[cell].Get(); }
    engine::RawImage* GetPicturePiece(common::Cell cell) const { return pictureArray[cell].Get(); }
    bool IsLocked(common::Cell cell) const { return model.IsLocked(cell); }
    bool IsCellSuitableForBonus(int x, int y) const { return model.IsCellSuitableForBonus({x, y}); }
    // The cells and their rules, as the table has them now.
    const TableModel& Model() const { return model; }
    // Restarts the generator of the table's rules; the games that follow draw on from there.
    void SeedRandom(std::uint64_t seed) { model.SeedRandom(seed); }
    // Shows on the three layers of the cell what belongs there: the pipe; the floor tile unless a
    // pipe lies on it; the picture piece only where neither remains.
    void RefreshCellOnAllLayers(common::Cell cell);

    // ---- Hidden picture --------------------------------------------------------------------------
    void RevealPictureLocation(PictureLocationModes mode);
    void WarnNoPictureToReveal() const;
    // The place the model revealed: the plan's outline goes, the picture's pieces come.
    void ShowPictureLocation(CellRect location);
    // Installs the picture's pieces over the cells in random order, in about 0.6 s.
    void InstallPictureUnderLocation(const std::string& picture, CellRect cellLocation);

    // ---- Title -----------------------------------------------------------------------------------
    void RefreshTitle();

    // ---- Putting ---------------------------------------------------------------------------------
    // The piece held as the move says, ready for its put: turned to the move's quarter and over
    // its anchor cell, with no slide or turn under way.
    void HoldForMove(pieces::PipeAssemblyUI& piece, const TableModel::Move& move) const;
    PutResults PutPipeAssembly(pieces::PipeAssemblyUI& piece);
    // The special pieces' own puts (TableSpecialPieces.cpp): the razor sends water through the path
    // under it, the recycler hands that path (or the brick) to the player as a piece made under
    // newParent, the bomb clears the cells around it. A refused put changes nothing but plays its
    // failure sound.
    PutResults PutRazor(pieces::PipeAssemblyUI& razorAss);
    PutResults PutRecyclerAndPickUp(pieces::PipeAssemblyUI& recyclerAss, engine::Node& newParent);
    PutResults PutBomb(pieces::PipeAssemblyUI& bombAss);
    bool PutPipe(pieces::PipeUI& pipe);
    // Takes the cell's pipe off the table without destroying it (null when there is none) and
    // unlocks the cell; its node stays where it is for the caller.
    pieces::PipeUI* PickUpPipe(common::Cell cell) override;
    void DestroyPipeOnCell(common::Cell cell);
    // The model's bookkeeping after a put (AfterPut), then what it shows: ShowAfterPut, and the
    // check that the view still shows the model.
    void DoThingsAfterPut();
    void ShowAfterPut(const TableModel::PutOutcome& outcome);

    // ---- Pipe paths (the model's rules) ----------------------------------------------------------
    void DiscoverContinuousPipePath(common::Cell startpos, std::vector<common::Cell>& continuousPipePath,
                                    bool& isLoop) const {
        model.DiscoverContinuousPipePath(startpos, continuousPipePath, isLoop);
    }
    std::optional<common::Cell> GetAnAccessibleCellsFrom(common::Cell cell,
                                                         std::optional<common::Cell> except) const {
        return model.GetAnAccessibleCellsFrom(cell, except);
    }
    const std::vector<std::unique_ptr<Waterflow>>& Waterflows() const { return waterflowList; }
    // The marks of the model's bonus on the table, or null.
    CellBonusUI* CurrentCellBonus() const { return currentCellBonus.Get(); }

    // ---- Cell bonuses and coins (TableCellBonus.cpp) -----------------------------------------------
    // The bonus on the table goes, marks and all; the next one in the queue starts counting down.
    void DestroyCurrentCellBonus();
    // The bonuses still waiting, the next one first.
    const std::vector<CellBonusMeta>& CellBonusQueue() const { return model.CellBonusQueue(); }

private:
    // The bonus's marks leave the table (the model's bonus has gone).
    void HideCellBonus();
    // Debug and sanitizer builds: the marks shown are those of the model's bonus.
    void CheckCellBonusView(std::vector<std::string>& broken) const;

public:
    // ---- Completion ------------------------------------------------------------------------------
    // Takes the pipes off the board into one falling effect with its flying score, kicking the
    // floor tiles under them where the picture lies.
    void CreateFallingPipeAssemblyUI(std::span<const engine::Ref<pieces::PipeUI>> pipes,
                                     engine::Color waterColor, bool isLoop, int score,
                                     const std::string* customScoreText, bool isPlayAudioEnabled);
    void KickFloorFromCell(common::Cell cell, float maxDelaySec);
    void CheckIfPictureCompletedAndStartAnimationIfYes();
    // The game ends and the celebration starts (the model has found the picture completed).
    void ShowPictureCompleted();
    void CheckIfNoFloorTilesAbovePictureButThereArePipes();

    // ---- Players' pieces -------------------------------------------------------------------------
    pieces::PipeAssemblyUI* CreateRandomPipeAssembly(int playerIndex);
    pieces::PipeAssemblyUI* CreatePipeAssembly(int playerIndex, pieces::PipeAssemblyTypes type);
    // A piece of any cells for its player (tests, the developer's views).
    pieces::PipeAssemblyUI* CreatePipeAssembly(const pieces::PipeAssembly& data);
    pieces::PipeAssemblyUI* GetPlayerPipeAssembly(int playerIndex) const;

    // ---- Mini shop (TableMiniShop.cpp) -----------------------------------------------------------
    engine::Ref<table::MiniShop> MiniShop; // in the header, where the title otherwise is
    // Buys the article: a life, or a piece for the player nearer the shop; the price comes off the
    // score. Not while the play screen is paused; too little score only sounds the failure.
    void MiniShop_ButtonBuy_Clicked(const Buyable& article);

    // ---- Bricks and statistics ---------------------------------------------------------------------
    // TableBricks.cpp: the station's bricks, scattered at the start by the model. The statistics
    // (how full and how blocked the table is) are measured after every put and every removal of
    // pipes; the model's pool follows both numbers at the next put and may switch to a help pool.

    bool IsCellSuitableForBrick(common::Cell cell) const { return model.IsCellSuitableForBrick(cell); }

    void RefreshStatistics() { model.RefreshStatistics(); }
    double GetTableFillAmount() const { return model.GetTableFillAmount(); }
    double GetBadCellsPercentage() const { return model.GetBadCellsPercentage(); }

private:
    // The model's brick on the cell, shown.
    void CreateBrick(common::Cell cell);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // TableUI.cpp
    void CheckSceneReferences() const;
    void RefreshFloorSpriteIndexModulo();
    float FittedCellSide() const;
    void AdjustTableRailAndContent();
    float InnerInset() const;
    void FitCelebrationToCells(float scaleBefore);
    void AdjustGridAndRail();
    void RefreshRailColor();
    engine::Color GetRailColor(int helpIndex) const;
    void WatchLayout();
    void StopTableRoutines();
    void InitFloorLayer();
    const std::string& GetFloorSprite(int x, int y) const;
    engine::Color GetFloorColor(int x, int y) const;
    engine::Routine InstallPicture(std::string picture, CellRect location);
    void HideAllPicturePieces();
    void RefreshAllCells();
    void PlayOnce(const engine::AudioClip* clip) const;
    void StopDedicated(const engine::AudioClip* clip) const;
    pieces::PieceColors Colors() const { return station.Colors(); }

    // TablePut.cpp
    bool CheckPutPossible(const pieces::PipeUI& pipe, common::Cell cell) const {
        return model.CheckPutPossible(pipe.Type(), pipe.IsOverwriter, cell);
    }
    // Debug and sanitizer builds: the model's invariants hold, every cell's node shows the
    // model's kind and water, and the flows and the pieces shown are the model's;
    // "ERROR-6404" and the broken ones otherwise. Release builds skip it.
    void CheckModel() const;
    void PlayPutFailAudioFor(const pieces::PipeAssemblyUI& piece) const;
    void PlaySoundOf(const TableModel::PutOutcome& outcome) const;
    // The pipe's node on its cell, over any node that lay there, mirroring the model's pipe.
    void ShowPipe(pieces::PipeUI& pipe);

    // TableLoops.cpp: the flow the model started for the put (the razor's with `force`), with
    // its loop sound and the put cells full of water.
    void ShowWaterflow(const TableModel::PutOutcome& outcome, bool force);

    // TablePutFeedback.cpp
    // The piece shakes and the cells that refuse it flash.
    void ShowPutRefused(pieces::PipeAssemblyUI& piece);
    // The cells just put glow once; the next piece (if any) stays out of sight until they have.
    void ShowPutDone(std::span<pieces::PipeUI* const> cells);
    void HoldBackUntilPutShown(pieces::PipeAssemblyUI* next);
    // A piece held back after a put, and its shadow, are not shown yet.
    static bool IsShown(const pieces::PipeAssemblyUI& piece);
    // The shadow's cell carries the refused mark exactly when it is one of refusedCells.
    void MarkIfRefused(engine::Image& shadow, common::Cell cell) const;

    // TableCompletion.cpp
    // The model's step as it shows (TableModel::StepEvents).
    void WaterPoured(const TableModel::Flow& flow, std::span<const TableModel::WaterChange> changes) override;
    void FlowEnded(const TableModel::FlowEnd& end) override;
    void TimeStepped(TableModel::TimeUpOutcomes outcome) override;
    void CoinCollected(common::Cell cell, const TableModel::CollectedCoin& coin) override;
    // The pipes, which the model has dropped, leave the board into one falling effect with its
    // flying score; the tiles the model kicked off from under them fall too.
    void ShowPipesFell(std::span<const engine::Ref<pieces::PipeUI>> pipes,
                       std::span<const TableModel::KickedTile> kicked, engine::Color waterColor, bool isLoop,
                       int score, const std::string* customScoreText, bool isPlayAudioEnabled);
    // The floor tile kicked off falls after up to maxDelaySec, its points flying.
    void ShowFloorKicked(const TableModel::KickedTile& tile, float maxDelaySec);
    Waterflow* FindWaterflow(int32_t id) const;
    // "ERROR-3440" unless every pipe still lies on the table where it says: a table pipe belongs
    // to at most one running flow, and nothing else takes it off under the water.
    void ThrowUnlessAllOnTable(std::span<const engine::Ref<pieces::PipeUI>> pipes) const;
    bool AreAllOnTable(std::span<const engine::Ref<pieces::PipeUI>> pipes) const;
    void ThrowIfAFlowToEndLostAPipe();
    engine::Routine BlinkBlockingPipes();
    void PlayFallingAssemblyAudioFor(int loopLength) const;
    const engine::AudioClip* GetFallingFloorAudioRandom() const;
    void GameEnded();

    // TableLivesAndTime.cpp
    void StartLivesAndTime();
    void ResetTimeLeftDisplay();
    // The model's bar on the display; `drained` when the frame's game time drained it.
    void ShowTimeLeft(bool drained);
    // What the bar running empty cost: the lives shown, and the pieces or the game gone.
    void ShowTimeIsUp(TableModel::TimeUpOutcomes outcome);
    // The score is the model's; the score display spins towards it.
    int32_t TargetScore() const { return model.Score(); }
    // The score display and the play screen's buttons after the model's score changed.
    void ShowScore();
    void ResetScoreDisplay();
    // An instant change (coins, purchases): the counter jumps to its target.
    void StopScoreAnimation();
    // TableInfoPopups.cpp: the play screen explains what is new.
    void ShowInfoPopupFor(pieces::PipeAssemblyTypes type);
    void ShowInfoPopupFor(const CellBonusUI& bonus);

    // TablePlayers.cpp
    void DestroyPlayerPipeAssembly(int playerIndex);
    // The view of the player's piece goes; the model's stays as it is.
    void DestroyShownPipeAssembly(int playerIndex);
    // The view of a piece the model has just handed its player.
    pieces::PipeAssemblyUI* ShowPipeAssembly(const pieces::PipeAssembly& data);
    // The view of the piece the model dealt the player, explained the first time its type comes.
    pieces::PipeAssemblyUI* ShowDealtPipeAssembly(int playerIndex);
    // The model's piece turns as its view is drawn, to the nearest quarter.
    void MirrorTurn(const pieces::PipeAssemblyUI& piece);
    void SetPipeAssemblyInitialPosition(pieces::PipeAssemblyUI& piece) const;
    void RefreshShadows();
    engine::Image& GetOrCreateShadow(size_t index);
    // The design's shadow with one player, the player's mark with two.
    void MarkShadow(engine::Image& shadow, int playerIndex) const;

    // TableMiniShop.cpp
    int GetPlayerNearerTo(engine::Vec2 screenPosition) const;

    // TableBricks.cpp: the bricks the model scattered at the start.
    void ShowBricks(std::span<const common::Cell> bricks);
    // TableCellBonus.cpp
    // The marks, sounds and popups of what the put did to the cell bonus.
    void ShowCellBonusNews(const TableModel::CellBonusNews& news);
    void CheckAndCollectCoinIfAny(common::Cell cell);
    // TableMiniShop.cpp
    void InitMiniShop();
    void RefreshMiniShop();
    void CloseMiniShop();
    bool IsMiniShopOpenAndBuyableVisible() const;
    // TableCompletion.cpp
    void StartPictureCompletedAnimation();
    void HidePictureCompletedAnimation();
    // The picture's place the model chose at the start, outlined until the coins reveal it there.
    void ShowPlannedPictureLocation(CellRect planned);
    void ForgetPictureLocationPlan();
    // The game-over display beside the picture's place rather than over it.
    void ShowGameOverDisplay();
    void PlaceGameOverDisplay();
    // TableUI.cpp
    void StartTutorialIfTutorialMode();

    int width = 0, height = 0;
    pieces::StationParameters station;
    std::function<void(bool)> actionWhenGameEnded;
    std::vector<std::unique_ptr<Waterflow>> waterflowList; // in start order
    engine::Ref<CellBonusUI> currentCellBonus;
    int32_t floorSpriteIndexModulo = 1;
    int64_t steppedFrame = -1; // the frame of the model's last step
    engine::RoutineId installRoutine = 0;

    TableModel model;
    TableModel::PutOutcome putOutcome;                // of the put being made, reused
    CellArray<engine::Ref<pieces::PipeUI>> pipeArray; // the nodes of the model's pipes
    CellArray<engine::Ref<engine::Image>> floorArray;
    CellArray<engine::Ref<engine::RawImage>> pictureArray;

    std::vector<common::Cell> shadowCells; // reused every frame
    engine::Vec2 laidOutSize{-1, -1};      // the table's size when it was last laid out
    float laidOutFactor = 0;
    float cellScale = 1; // the layers' scale: ShownCellSize() / CellSize
    bool relayoutPending = false;

    // Of the piece looked at (TablePutFeedback.cpp), reused.
    std::vector<common::Cell> refusedCells;
};

} // namespace table
