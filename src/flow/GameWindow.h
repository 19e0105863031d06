#pragma once
// GameWindow: the play screen. It hosts the table for one station at a time: starts the game for
// the station it is shown with, drives the input handler and the table once a frame while the
// game runs, pauses around the pause dialog, the settings window and the info popups, records
// the progress when the station is completed and the game's figures when it ends, shows the end
// panel after the celebration (or a moment after a game over), and goes back to the window that
// showed it. A running game pauses when the game's window loses the focus (unless the player
// turned that off).
//
// A game in progress is kept across quitting (persistence/SavedGames.h): saved after every put,
// when the window loses the focus, when the game goes to the background and when it quits.
// Opening its station again resumes it, paused until the player continues. A game that ends,
// starts again or is left for the map is dropped. The tutorial's lesson is never kept.
//
// The component's enabled flag is the running state: while it is clear (paused, or the game has
// ended) the frame loop does not call the window at all, so neither the table nor the input
// handler advance, and the back key is not heard either.

#include "app/EscHandlerWindow.h"
#include "controls/InputHandler.h"
#include "persistence/Records.h"
#include "table/TableUI.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class KeyboardFocus;
}
namespace engine::device {
class FramePacing;
}
namespace effects {
class ToolTipFader;
}
namespace app {
class DialogPopupWindow;
class FPSController;
} // namespace app

namespace flow {

class InfoPopupWindow;
class Station;
class StationEndWindow;

// What the scene sets up for the play screen.
struct GameWindowParts {
    engine::Ref<flow::InfoPopupWindow> InfoPopupWindow;   // the first-time explanations
    engine::Ref<app::DialogPopupWindow> PausePopupWindow; // OK resumes, Cancel leaves
    engine::Ref<engine::Node> BackButton, PauseButton;    // exactly one of them is shown
    std::vector<engine::Ref<controls::RotateController>> RotateControllers;
    engine::Ref<engine::Node> GameOverFolder;   // hidden: the table shows its own
    engine::Ref<effects::ToolTipFader> Tooltip; // beside the settings button
    engine::Ref<table::TableUI> TableUI;
    engine::Ref<app::FPSController> FPSController;
    engine::device::FramePacing* FramePacing = nullptr; // keeps the screen on during a game
    // Left alone while a game runs: its arrows and Enter are the pieces'. May be absent.
    engine::Ref<engine::KeyboardFocus> KeyboardFocus;
    // Shown over the play screen once a game has ended. May be absent.
    engine::Ref<flow::StationEndWindow> StationEndWindow;
};

class GameWindow : public app::EscHandlerWindow, public GameWindowParts, public table::ITableOwner {
public:
    explicit GameWindow(GameWindowParts parts) : GameWindowParts(std::move(parts)) {}

    // The station being played; set by Show.
    engine::Ref<flow::Station> Station;

    // Starts playing the station over the caller.
    void Show(app::EscHandlerWindow* callerWindow, flow::Station& station);
    // The play screen always needs a station: this fails with "ERROR-3325".
    void Show(app::EscHandlerWindow* callerWindow) override;
    using EscHandlerWindow::Show;
    void ReShow(app::EscHandlerWindow* closedChildWindow) override;
    // Leaves the play screen, unless the back key would leave a running game that has points and
    // is not completed: then the pause dialog opens instead.
    void Close() override;

    void PauseGame();
    void ResumeGame();

    // A new game on the station, dropping any saved one.
    void ButtonRestartGame_Clicked();
    // The station's game without leaving the screen, its saved one if it has one: the end panel's
    // Retry and Next.
    void PlayStation(flow::Station& station);
    void ButtonPause_Clicked();
    void ButtonBack_Clicked() { Close(); }
    void ButtonSettings_Clicked();

    // ITableOwner
    bool IsRunning() const override { return IsEnabled(); }
    void RefreshBackButtonAndPauseButton() override;
    void ShowInfoPopupFor(pieces::PipeAssemblyTypes type) override;
    void ShowInfoPopupFor(const table::CellBonusUI& bonus) override;

    // The table's end-of-game callback.
    void TableUI_GameEnded(bool isCompleted);

    bool IsStationCompleted() const { return TableUI && TableUI->IsCompleted(); }

protected:
    void Awake() override;
    // The per-frame step, while the game runs.
    void Update() override;

private:
    // Seconds a vote of a moving table lasts past the frame that renewed it.
    static constexpr double MOVING_VOTE_SEC = 0.1;
    // Seconds the table's own game-over sign stands alone before the end panel comes.
    static constexpr double GAME_OVER_PANEL_DELAY_SEC = 1.5;

    // A game that does not run stands still, its spinning coins too.
    void SetRunning(bool value) {
        SetEnabled(value);
        SetIsPlaying(value);
    }
    void VoteWhileMoving(); // renewed every frame the table moves
    void RemoveFPSVotes();
    void KeepScreenOn(bool value);
    void HideRotateControllers();
    // Once the application object is there: a running game pauses when the focus goes, and a
    // game in progress is kept then, in the background and at the quit.
    void ListenToDevice();
    void FocusLost();
    // The station's saved game resumed (paused), or a new one when it has none or it cannot be read.
    void PlayOrResume();
    std::function<void(bool)> WhenGameEnded();
    // Keeps the game on the table for a later run, unless it has ended or is the tutorial's.
    void SaveGame();
    void DropSavedGame();
    // Counts the ended game in the station's records, saves them, and says what fell.
    persistence::RecordNews RecordGame(const persistence::GameResult& result);
    // The end panel, once the celebration is over (or the game-over sign has stood a moment) and
    // nothing lies over the play screen.
    engine::Routine ShowStationEnd(persistence::GameResult result, persistence::RecordNews news);

    std::optional<controls::InputHandler> inputHandler;
    bool gameEnded = false; // from the table's end-of-game callback until the next game starts
    engine::RoutineId stationEndRoutine = 0; // the wait for the end panel, which a new game stops
    bool listeningToDevice = false;
    bool gameOnTable = false;     // from a game's start or resume until the screen is left
    int32_t savedPutCounter = -1; // the table's put counter when it was last saved
};

} // namespace flow
