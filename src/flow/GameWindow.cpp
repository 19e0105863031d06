#include "flow/GameWindow.h"

#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "app/ProgramGlobal.h"
#include "app/SettingsWindow.h"
#include "effects/PictureCompletedAnimation.h"
#include "effects/ToolTipFader.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/FramePacing.h"
#include "engine/ui/KeyboardFocus.h"
#include "flow/InfoPopupWindow.h"
#include "flow/Station.h"
#include "flow/StationEndWindow.h"
#include "persistence/SavedGames.h"
#include "persistence/Settings.h"
#include "persistence/WindowSettings.h"
#include "table/MiniShop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace flow {

namespace {
app::ProgramGlobal* Global() {
    return app::ProgramGlobal::The.Get();
}
} // namespace

void GameWindow::Awake() {
    EnsureNotNull(InfoPopupWindow, PausePopupWindow, BackButton, PauseButton, TableUI, FPSController,
                  GameOverFolder, Tooltip);
    EnsureNotNullEach(RotateControllers);
    HideRotateControllers();
    inputHandler.emplace(RotateControllers);
    SetInactive(InfoPopupWindow.Get(), PausePopupWindow.Get(), GameOverFolder.Get(), Tooltip.Get());
    if (TableUI) TableUI->GameWindow = this;
    if (InfoPopupWindow) InfoPopupWindow->GameWindow = this;
    // Escape on the pause dialog continues the game, as its Continue button does.
    if (PausePopupWindow) PausePopupWindow->BackKeyIsOK = true;
}

void GameWindow::Show(app::EscHandlerWindow* callerWindow, flow::Station& station) {
    EscHandlerWindow::Show(callerWindow, nullptr);
    ListenToDevice();
    ResumeGame();
    Station = &station;
    SetInactive(InfoPopupWindow.Get());
    PlayOrResume();
}

void GameWindow::Show(app::EscHandlerWindow*) {
    throw std::runtime_error("ERROR-3325");
}

void GameWindow::ButtonRestartGame_Clicked() {
    DropSavedGame();
    gameEnded = false;
    gameOnTable = true;
    StopRoutine(stationEndRoutine);
    if (TableUI && Station) TableUI->Init(*Station, WhenGameEnded());
    if (TableUI) savedPutCounter = TableUI->PutCounter(); // a game without a put has nothing to keep
    RefreshBackButtonAndPauseButton();
    KeepScreenOn(true);
    // An explanation that the new game opened at once (its bricks, its first piece) has paused it:
    // the game runs when that closes.
    if (InfoPopupWindow && InfoPopupWindow->IsShown()) return;
    SetRunning(true);
}

void GameWindow::PlayStation(flow::Station& station) {
    if (TableUI) TableUI->ShutDown(); // the celebration and the sounds of the game that ended
    Station = &station;
    PlayOrResume();
}

std::function<void(bool)> GameWindow::WhenGameEnded() {
    return [this](bool isCompleted) { TableUI_GameEnded(isCompleted); };
}

void GameWindow::PlayOrResume() {
    const persistence::SavedGame* saved =
        Global() && Station ? persistence::SavedGames::The().Of(Station->ID) : nullptr;
    std::optional<table::TableModel> table;
    if (saved && TableUI) {
        try {
            table = table::TableUI::ReadSavedTable(*saved);
        } catch (const std::runtime_error& failure) {
            engine::Log::Warning(
                engine::Format("The saved game of station {0} cannot be resumed ({1}): a new game starts.",
                               Station->ID, failure.what()));
        }
    }
    if (!table) {
        ButtonRestartGame_Clicked(); // which drops a saved game that cannot be resumed
        return;
    }
    // The game comes back with its players, and stands still from the start.
    persistence::Settings::The().PlayerCount = saved->Players;
    SetRunning(false);
    gameEnded = false;
    gameOnTable = true;
    StopRoutine(stationEndRoutine);
    TableUI->Resume(*Station, std::move(*table), *saved, WhenGameEnded());
    savedPutCounter = TableUI->PutCounter();
    RefreshBackButtonAndPauseButton();
    KeepScreenOn(true);
    ButtonPause_Clicked();
}

void GameWindow::SaveGame() {
    app::ProgramGlobal* global = Global();
    if (!global || !gameOnTable || gameEnded || !TableUI || !Station || TableUI->IsTutorialMode) return;
    savedPutCounter = TableUI->PutCounter();
    persistence::SavedGames::The().Keep(Station->ID, TableUI->SaveGame());
    global->SaveGames();
}

void GameWindow::DropSavedGame() {
    app::ProgramGlobal* global = Global();
    if (global && Station && persistence::SavedGames::The().Drop(Station->ID)) global->SaveGames();
}

void GameWindow::ResumeGame() {
    // After its end a game stays ended (closing the settings, the pause dialog's Continue): run
    // again, its shop would open and sell pieces to play on with.
    if (gameEnded) return;
    SetRunning(true);
    if (TableUI) TableUI->ResumeLoopAudios();
}

void GameWindow::PauseGame() {
    SetRunning(false);
    if (TableUI) TableUI->PauseLoopAudios();
    if (app::ProgramGlobal* global = Global()) global->PlayButtonAudio();
    RemoveFPSVotes();
}

void GameWindow::VoteWhileMoving() {
    // Only motion needs the smooth rate: a table left alone (its coins spinning, its time ring
    // moving a pixel at a time) gets the slow one, and a still one no frames at all.
    if (!FPSController || !TableUI || !TableUI->IsMoving()) return;
    const bool fine = persistence::Settings::The().BatterySaveMode ==
                      persistence::Settings::BatterySaveModes::FineAnimation;
    FPSController->AddFPSVote(this, fine ? app::FPSVote::Max : app::FPSVote::Half, MOVING_VOTE_SEC);
}

void GameWindow::RemoveFPSVotes() {
    if (FPSController) FPSController->RemoveVotesOf(this);
}

void GameWindow::KeepScreenOn(bool value) {
    if (FramePacing) FramePacing->SetKeepScreenOn(value);
}

void GameWindow::HideRotateControllers() {
    for (const auto& controller : RotateControllers)
        if (controller) controller->SetActive(false);
}

void GameWindow::ListenToDevice() {
    app::ProgramGlobal* global = Global();
    if (listeningToDevice || !global) return;
    listeningToDevice = true;
    engine::device::Device& device = global->GetDevice();
    device.FocusChanged.Add(this, [this](bool focused) {
        if (!focused) FocusLost();
    });
    // A phone may end a game in the background without a word.
    device.PauseChanged.Add(this, [this](bool background) {
        if (background) SaveGame();
    });
    device.QuitAsked.Add(this, [this] { SaveGame(); });
}

void GameWindow::FocusLost() {
    SaveGame(); // the player may not come back to it

    // Only a game whose clock runs: a paused or ended one stays as it is, and the tutorial's
    // lesson waits for its next button anyway.
    if (!persistence::WindowSettings::The().PauseOnFocusLoss || !IsShown() || !IsRunning()) return;
    if (TableUI && TableUI->IsTutorialMode) return;
    ButtonPause_Clicked();
}

void GameWindow::Update() {
    EscHandlerWindow::Update(); // the back key: Close()
    if (!IsEnabled() || !IsShown()) return;
    if (TableUI) {
        // During the tutorial the players' touches do not move the pieces, and its buttons take
        // the keys.
        if (!TableUI->IsTutorialMode) {
            if (KeyboardFocus) KeyboardFocus->ClaimKeys();
            inputHandler->Refresh(*TableUI);
        }
        TableUI->Refresh();
        if (TableUI->PutCounter() != savedPutCounter) SaveGame();
        VoteWhileMoving();
        // The shop's explanation comes the first time only.
        if (InfoPopupWindow && TableUI->MiniShop && TableUI->MiniShop->IsOpen())
            InfoPopupWindow->ShowPopupFor(*TableUI->MiniShop);
    }
    if (GetScene().Input().menuKey) ButtonSettings_Clicked();
    // P or a pad's Start pauses even before the first points, when the pause button is not shown yet.
    if (IsEnabled() && controls::KeyControls::PauseAsked(GetScene().Input())) ButtonPause_Clicked();
}

void GameWindow::ButtonSettings_Clicked() {
    app::ProgramGlobal* global = Global();
    if (TableUI && TableUI->IsTutorialMode) {
        // The settings cannot be opened before the tutorial is over.
        if (global) global->PlayErrorAudio();
        if (Tooltip) Tooltip->Show(i18n::Trans::Get(i18n::Trans::Tutorial::ButtonSettingsTooltipWait), true);
        return;
    }
    // The glow the tutorial left on the button has done its work once the player has found it.
    if (TableUI) SetInactive(TableUI->ButtonSettingsBlinkingColorsAnimation.Get());
    PauseGame();
    if (global && global->SettingsWindow) global->SettingsWindow->ShowPopup(this);
}

void GameWindow::ButtonPause_Clicked() {
    PauseGame();
    if (PausePopupWindow)
        PausePopupWindow->ShowPopup(
            this, [this] { ResumeGame(); }, [this] { ButtonBack_Clicked(); },
            {std::to_string(Station ? Station->ID : 0)});
}

void GameWindow::Close() {
    // A back-key press never leaves a game that runs on with points; an ended one it may.
    if (BackKeyDown() && !gameEnded && TableUI && !TableUI->IsCompleted() && TableUI->Score() > 0) {
        ButtonPause_Clicked();
        return;
    }
    // Leaving for the map is leaving the game.
    gameOnTable = false;
    DropSavedGame();
    RemoveFPSVotes();
    KeepScreenOn(false);
    if (TableUI) TableUI->ShutDown();
    EscHandlerWindow::Close();
}

void GameWindow::ReShow(app::EscHandlerWindow* closedChildWindow) {
    EscHandlerWindow::ReShow(closedChildWindow);
    // The pause dialog resumes through its OK action instead.
    app::ProgramGlobal* global = Global();
    const bool settingsClosed = global && closedChildWindow == global->SettingsWindow.Get();
    if (closedChildWindow && (settingsClosed || closedChildWindow == InfoPopupWindow.Get())) ResumeGame();
}

void GameWindow::RefreshBackButtonAndPauseButton() {
    const bool canLeave = !TableUI || TableUI->Score() == 0 || TableUI->IsCompleted();
    if (BackButton) BackButton->SetActive(canLeave);
    if (PauseButton) PauseButton->SetActive(!canLeave);
}

void GameWindow::ShowInfoPopupFor(pieces::PipeAssemblyTypes type) {
    if (InfoPopupWindow) InfoPopupWindow->ShowPopupFor(type);
}

void GameWindow::ShowInfoPopupFor(const table::CellBonusUI& bonus) {
    if (InfoPopupWindow) InfoPopupWindow->ShowPopupFor(bonus);
}

void GameWindow::TableUI_GameEnded(bool isCompleted) {
    gameEnded = true;
    DropSavedGame();
    SetRunning(false);
    KeepScreenOn(false);
    if (isCompleted && Station) {
        Station->SetIsCompleted(true);
        persistence::Settings& settings = persistence::Settings::The();
        settings.StationID = std::max(settings.StationID, Station->ID);
        if (app::ProgramGlobal* global = Global()) global->SaveSettings();
    }
    HideRotateControllers();
    RefreshBackButtonAndPauseButton(); // a completed station is left with the back button
    if (!Station || !TableUI) return;
    const int score = TableUI->Score();
    const persistence::GameResult result{isCompleted, score, TableUI->PutCounter(),
                                         static_cast<int>(std::lround(TableUI->PlayTimeSec() * 1000)),
                                         isCompleted ? Station->StarsFor(score) : 0};
    const persistence::RecordNews news = RecordGame(result);
    if (StationEndWindow) stationEndRoutine = StartRoutine(ShowStationEnd(result, news));
}

persistence::RecordNews GameWindow::RecordGame(const persistence::GameResult& result) {
    const persistence::RecordNews news = persistence::Records::The().Add(Station->ID, result);
    if (app::ProgramGlobal* global = Global()) global->SaveRecords();
    return news;
}

engine::Routine GameWindow::ShowStationEnd(persistence::GameResult result, persistence::RecordNews news) {
    const auto celebrating = [this] {
        const effects::PictureCompletedAnimation* celebration =
            TableUI ? TableUI->PictureCompletedAnimation.Get() : nullptr;
        return celebration && celebration->IsActiveAndEnabled() && celebration->RunningRoutineCount() > 0;
    };
    if (result.Completed) {
        // The table starts its celebration after it has told of the game's end.
        co_await engine::NextFrame{};
        while (celebrating())
            co_await engine::NextFrame{};
    } else {
        co_await engine::Wait{GAME_OVER_PANEL_DELAY_SEC};
    }
    // The settings opened over the ended game: the panel waits until they close.
    while (handleUserInputKeysWaitFrame == WAIT_FOREVER)
        co_await engine::NextFrame{};
    // The panel tells of a game over itself: the table's own sign, placed beside the picture,
    // would show a second sad face above it.
    if (!result.Completed && TableUI && TableUI->GameOverFolder) TableUI->GameOverFolder->SetActive(false);
    if (StationEndWindow) StationEndWindow->ShowFor(*this, result, news);
}

} // namespace flow
