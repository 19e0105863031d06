// The play screen: a game started for the station it is shown with, driven once a frame while it
// runs, paused and resumed around the pause dialog (on its button, or when the focus goes), the
// progress and the records saved when a game ends, the end panel and its ways on, and the back key
// that never leaves a running game with points.

#include "flow/GameWindow.h"
#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "content/scenes/PlayScreen.h"
#include "effects/PictureCompletedAnimation.h"
#include "effects/SpinEffect.h"
#include "flow/Station.h"
#include "flow/StationEndWindow.h"
#include "i18n/TranslatedText.h"
#include "persistence/Records.h"
#include "persistence/Settings.h"
#include "persistence/WindowSettings.h"
#include "support/ErrorText.h"
#include "support/PlayScreenWorld.h"
#include "table/TableFixture.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

using common::Cell;
using pieces::PipeTypes;
using table::TableTestAccess;

namespace {

// A map to come back to, the pause dialog, the frame-rate control, the play screen over the table
// scene and the application object that saves the settings; a station without coins whose 2 x 2
// picture lies in the middle of the 10 x 16 table.
struct GameWindowTest : ::testing::Test {
    // Members are initialised in the order they are declared, so this order is a rule: map, pause
    // and fps copy pointers out of world, MakeWindow reads pause, fps and world, t is bound
    // through window, and MakeGlobal is handed the finished window. Moving one above what it reads
    // would use an uninitialised member.
    testing_support::PlayScreenWorld world;
    app::EscHandlerWindow* map = world.map;
    app::DialogPopupWindow* pause = world.pause;
    app::FPSController* fps = world.fps;
    flow::GameWindow* window = MakeWindow();
    table::TableUI& t = *window->TableUI;
    app::ProgramGlobal* global = world.MakeGlobal(window);
    flow::Station* station = MakeStation(2);

    // Runs as a member initialiser. The node and its children are made first, then the collected
    // parts are moved into the component, so `parts` is spent afterwards.
    flow::GameWindow* MakeWindow() {
        engine::Node* node = world.canvas->AddChild("GameWindow");
        node->SetAnchors({0, 0}, {1, 1}); // the whole screen
        node->SetSizeDelta({0, 0});
        flow::GameWindowParts parts;
        parts.PausePopupWindow = pause;
        parts.BackButton = node->AddChild("BackButton");
        parts.PauseButton = node->AddChild("PauseButton");
        parts.GameOverFolder = node->AddChild("GameOverFolder");
        parts.TableUI = content::BuildTableScene(*node, &testing_support::TableFixture::Sounds());
        parts.FPSController = fps;
        parts.FramePacing = &world.pacing;
        parts.StationEndWindow = content::BuildStationEndWindow(*world.canvas);
        return node->AddComponent<flow::GameWindow>(std::move(parts));
    }
    // In a list of its own, or after `before` in that one's list.
    flow::Station* MakeStation(int id, flow::Station* before = nullptr) {
        // A station made after `before` shares its parent and so follows it in the list, which is
        // what gives the end panel a next station. Without `before` each call makes a new list,
        // and the station stands alone in it.
        engine::Node* hidden = before ? before->GetNode().Parent() : world.canvas->AddChild("Stations");
        // The inactive parent keeps the stations out of the visible hierarchy. The tests need only
        // their data.
        hidden->SetActive(false);
        auto* s = hidden->AddChild("Station")->AddComponent<flow::Station>();
        s->ID = id;
        s->CoinCount = 0;
        s->PictureSize = {2, 2};
        s->Picture = "pictures/Test.svg";
        s->MaxTimeLeftSec = 60;
        return s;
    }

    // The map is shown first because it is the caller handed to the game window: it is hidden
    // while the game is up and shown again when the player leaves. The loops below call this once
    // per case to start afresh.
    void Play() {
        map->Show(nullptr);
        window->Show(map, *station);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step();
    }
    // Writes the score straight into the table, past the path by which a real loop earns points,
    // so the buttons have to be refreshed by hand. Any points swap the back button for the pause
    // button.
    void Score(int points) {
        TableTestAccess::SetScore(t, points);
        window->RefreshBackButtonAndPauseButton();
    }
    flow::StationEndWindow& End() const { return *window->StationEndWindow; }
    // Steps frames until the end panel shows, at most `seconds` of them; whether it did.
    bool EndPanelWithin(double seconds) {
        // The limit counts 60 frames to the second: 0.1 gives six frames, 30 gives 1800. The panel
        // is looked for before each step, so one that is already up costs no frame.
        for (int i = 0; i < seconds * 60 && !End().IsShown(); ++i)
            Frames(1);
        return End().IsShown();
    }
    // Asks for the whole hierarchy, since a node whose own flag is on is still unseen under an
    // inactive parent.
    static bool Shown(const engine::Node& node) { return node.ActiveInHierarchy(); }
    // The picture in the middle, laid, then the loop round it closed: its water completes the station.
    void Complete() {
        // The 2 x 2 picture in the middle of the 10 x 16 table starts at column (10 - 2) / 2 = 4
        // and row (16 - 2) / 2 = 7, so a loop from {4, 7} covers exactly its four cells.
        CloseLoopAt({4, 7});
        // A fatal assertion in a helper returns from the helper only; the calling test goes on
        // with its next line.
        ASSERT_TRUE(t.IsCompleted());
    }
    // A square loop from `at` closed by a put, its water run to the end; the picture in the middle.
    void CloseLoopAt(Cell at) {
        StartLoopAt(at);
        // Ends as soon as no water is left. The cap of 600 frames, ten seconds, keeps water that
        // never finishes from hanging the test.
        for (int i = 0; i < 600 && !t.Waterflows().empty(); ++i)
            Frames(1);
    }
    // The same loop, its water just started.
    void StartLoopAt(Cell at) {
        // The picture goes to the middle whatever `at` is, so a loop from {0, 0} leaves it
        // untouched and one from {4, 7} completes it.
        t.RevealPictureLocation(table::PictureLocationModes::Center);
        Frames(60);
        // Three corners are laid directly. With `at` {0, 0} they open up and right at {0, 0}, up
        // and left at {1, 0}, down and left at {1, 1}; y grows upwards, and only {0, 1} is
        // missing.
        for (const auto& [kind, cell] :
             {std::pair{PipeTypes::UpRight, at}, std::pair{PipeTypes::UpLeft, at + Cell{1, 0}},
              std::pair{PipeTypes::DownLeft, at + Cell{1, 1}}})
            t.PutPipe(*pieces::PipeUI::Create(*t.PipeLayer, station->Colors(), kind, false, cell.x, cell.y,
                                              t.CellSize));
        // The fourth corner comes as an assembly of one pipe, because it has to go through
        // PutPipeAssembly, whose result tells whether the put closed a loop.
        pieces::PipeAssemblyUI* piece =
            t.CreatePipeAssembly({.Cells = {{PipeTypes::DownRight, {0, 0}, false}}});
        // PutPipeAssembly is given no cell, only the piece, so the piece must stand over the
        // missing corner before it is put.
        piece->GetNode().SetLocalPosition(t.GetLocalPositionOfCell(at + Cell{0, 1}));
        ASSERT_EQ(t.PutPipeAssembly(*piece), table::PutResults::SuccessCreatedWaterflow);
    }
};

TEST_F(GameWindowTest, ShowStartsTheStationsGameOverTheCallerWithTheBackButton) {
    Play();
    EXPECT_FALSE(map->IsShown());
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->IsRunning());
    EXPECT_EQ(t.Station().ID, 2);
    EXPECT_EQ(t.Width(), 10);
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0));
    EXPECT_TRUE(window->BackButton->ActiveSelf());
    EXPECT_FALSE(window->PauseButton->ActiveSelf());
    EXPECT_TRUE(world.pacing.KeepScreenOn());

    Score(10); // the first points
    EXPECT_FALSE(window->BackButton->ActiveSelf());
    EXPECT_TRUE(window->PauseButton->ActiveSelf());
}

TEST_F(GameWindowTest, TheGameAsksForTheSmoothRateOnlyWhileSomethingOnTheTableMoves) {
    // The votes count only in a mode that listens to them, so it is set before the game starts.
    fps->Mode = app::FPSController::ControlFPSMode::AutoVSyncFromVotes;
    // The count is the number of screen refreshes each frame lasts: 1 is the smoothest, 3 draws on
    // every third refresh. Each call also moves the game on by two frames, which the timing at the
    // end of the test has to allow for.
    const auto refreshesAFrame = [&] {
        Frames(2); // the controller, above the play screen, applies a vote in the frame after it
        return world.pacing.VSyncCount();
    };
    Play();
    Frames(120); // the first piece has faded in
    EXPECT_EQ(refreshesAFrame(), 3) << "a table left alone";
    StartLoopAt({0, 0});
    EXPECT_EQ(refreshesAFrame(), 1) << "water runs";
    window->PauseGame();
    EXPECT_EQ(refreshesAFrame(), 3) << "paused";
    window->ResumeGame();
    // Set while the water still runs, so the change from 1 to 2 comes from the setting and not
    // from the table coming to rest.
    persistence::Settings::The().BatterySaveMode = persistence::Settings::BatterySaveModes::BatterySaver;
    EXPECT_EQ(refreshesAFrame(), 2) << "half the refreshes for the battery";
    for (int i = 0; i < 600 && t.IsMoving(); ++i)
        Frames(1);
    ASSERT_FALSE(t.IsMoving()) << "the loop has fallen off and the next piece faded in";
    EXPECT_EQ(refreshesAFrame(), 2) << "for a tenth of a second more";
    // The two frames just measured and these seven make nine, or 0.15 seconds at 60 a second,
    // which is past the tenth of a second for which the vote is held.
    Frames(7);
    EXPECT_EQ(refreshesAFrame(), 3);
}

TEST_F(GameWindowTest, APausedOrEndedGamesCoinsStandStill) {
    // The fixture's station has no coins; this must be set before Play, as the game reads it when
    // it starts.
    station->CoinCount = 1;
    Play();
    // A lambda cannot name itself, so it is passed to itself as `self`. The search goes depth
    // first and yields the first node that carries a SpinEffect, or null when the tree has none.
    const auto find = [](const engine::Node& node, const auto& self) -> const engine::Node* {
        if (node.GetComponent<effects::SpinEffect>()) return &node;
        for (size_t i = 0; i < node.ChildCount(); ++i)
            if (const engine::Node* coin = self(*node.Child(i), self)) return coin;
        return nullptr;
    };
    const engine::Node* coin = find(window->GetNode(), find);
    ASSERT_TRUE(coin);
    // Sixteen frames are 16 / 60 = 0.267 seconds, just over the quarter second between ticks, so a
    // coin that spins must have turned at least once, and an unchanged angle means it stands
    // still.
    const auto turns = [&] {
        const float before = coin->LocalRotation().z;
        Frames(16); // past the next of its quarter-second ticks
        return coin->LocalRotation().z != before;
    };
    EXPECT_TRUE(turns());
    window->PauseGame();
    EXPECT_FALSE(turns());
    window->ResumeGame();
    EXPECT_TRUE(turns());
    window->TableUI_GameEnded(false);
    EXPECT_FALSE(turns());
}

TEST_F(GameWindowTest, TheFirstPointsOfALoopsWaterBringThePauseButtonAtOnce) {
    Play();
    CloseLoopAt({0, 0}); // away from the picture: the points come when the water has run
    ASSERT_GT(t.Score(), 0);
    // The loop covers columns and rows 0 and 1 while the picture lies at columns 4 and 5, so there
    // are points but the game runs on.
    ASSERT_FALSE(t.IsCompleted());
    // Nothing here calls Score(), so the buttons must have been switched by the window itself when
    // the water brought the points.
    EXPECT_FALSE(window->BackButton->ActiveSelf()) << "a click on it would throw the points away";
    EXPECT_TRUE(window->PauseButton->ActiveSelf());
}

TEST_F(GameWindowTest, ThePlainShowIsRefused) {
    // This overload names no station, so there is no game it could start.
    EXPECT_EQ(testing_support::ErrorText([&] { window->Show(map); }), "ERROR-3325");
}

TEST_F(GameWindowTest, PausingStopsTheTablesTimeUntilThePauseDialogsOK) {
    Play();
    Frames(10);
    const float played = t.PlayTimeSec();
    EXPECT_GT(played, 0);
    window->ButtonPause_Clicked();
    EXPECT_TRUE(pause->IsShown());
    EXPECT_FALSE(window->IsRunning());
    // A paused game withdraws its frame-rate vote, so it no longer holds the rate up behind the
    // dialog.
    EXPECT_EQ(fps->VoteCount(), 0u);
    Frames(10);
    // Compared exactly, without a tolerance: a paused table must not add even one frame's time.
    EXPECT_EQ(t.PlayTimeSec(), played);

    pause->ButtonOK_Clicked();
    EXPECT_TRUE(window->IsRunning());
    Frames(10);
    EXPECT_GT(t.PlayTimeSec(), played);
}

TEST_F(GameWindowTest, LosingTheFocusPausesARunningGameUntilThePauseDialogsOK) {
    Play();
    Frames(10);
    world.device.FocusChanged.Invoke(false);
    EXPECT_TRUE(pause->IsShown());
    EXPECT_FALSE(window->IsRunning());
    // Read only after the focus is lost, so any time added later would have to come from the focus
    // returning.
    const float played = t.PlayTimeSec();
    world.device.FocusChanged.Invoke(true);
    Frames(10);
    EXPECT_EQ(t.PlayTimeSec(), played) << "the focus back, the game waits for Continue";
    EXPECT_TRUE(pause->IsShown());

    pause->ButtonOK_Clicked();
    Frames(10);
    EXPECT_GT(t.PlayTimeSec(), played);
}

TEST_F(GameWindowTest, LosingTheFocusLeavesAGameAloneThatDoesNotRunOrWhenThePlayerSaidSo) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"paused already", [&] { window->ButtonPause_Clicked(); }},
        {"ended", [&] { window->TableUI_GameEnded(false); }},
        {"in the tutorial", [&] { t.IsTutorialMode = true; }},
        {"the setting off", [&] { persistence::WindowSettings::The().PauseOnFocusLoss = false; }},
    };
    // The cases share one window, table and set of settings, so each has to undo what it arranged
    // before the next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play();
        Frames(2);
        c.arrange();
        // The state is noted after the arranging, so the same checks serve the cases whose game is
        // stopped and the two, the tutorial and the setting off, whose game runs on.
        const bool running = window->IsRunning();
        const bool pauseShown = pause->IsShown();
        // For a game paused already, the dialog and the running flag look the same after a second
        // pause. Only another button sound would give it away, hence the count.
        const int clicks = world.Played("Button");
        world.device.FocusChanged.Invoke(false);
        EXPECT_EQ(window->IsRunning(), running);
        EXPECT_EQ(pause->IsShown(), pauseShown);
        EXPECT_EQ(world.Played("Button"), clicks) << "not paused a second time";

        if (pause->IsShown()) pause->ButtonCancel_Clicked(); // leaves for the map
        // The table and the settings outlive the case; left as they were, either value would stop
        // the pause for the wrong reason in a later case.
        t.IsTutorialMode = false;
        persistence::WindowSettings::The().PauseOnFocusLoss = true;
    }
}

TEST_F(GameWindowTest, CompletingTheStationRaisesTheProgressAndSavesIt) {
    persistence::Settings::The().StationID = 1;
    Play();
    Score(100); // a game with points shows the pause button until it is completed
    // Removed after the game has started, so the file found below can only have been written
    // since, by the completion.
    std::filesystem::remove(world.SettingsFile());
    Complete();
    EXPECT_EQ(persistence::Settings::The().StationID, 2);
    EXPECT_TRUE(std::filesystem::exists(world.SettingsFile()));
    EXPECT_TRUE(station->IsCompleted());
    EXPECT_TRUE(window->IsStationCompleted());
    EXPECT_FALSE(window->IsRunning()) << "the game has ended";
    EXPECT_FALSE(world.pacing.KeepScreenOn());
    EXPECT_TRUE(window->IsShown()) << "the player leaves with the back button";
    EXPECT_TRUE(window->BackButton->ActiveSelf());
    EXPECT_FALSE(window->PauseButton->ActiveSelf());
}

TEST_F(GameWindowTest, TheProgressNeverGoesDownAndALostGameLeavesIt) {
    struct Case {
        int before, stationID;
        bool completed;
        int after;
        bool saved;
    };
    // The progress is the larger of the old value and the completed station: 7 with station 3
    // stays 7 but is still saved, 7 with station 8 becomes 8. A lost game at station 8 leaves 7
    // and writes nothing.
    for (const Case c : {Case{7, 3, true, 7, true}, Case{7, 8, true, 8, true}, Case{7, 8, false, 7, false}}) {
        persistence::Settings::The().StationID = c.before;
        station->ID = c.stationID;
        Play();
        // The case before may have left the file behind, so it must go before each ending or
        // `saved` would prove nothing.
        std::filesystem::remove(world.SettingsFile());
        window->TableUI_GameEnded(c.completed);
        EXPECT_EQ(persistence::Settings::The().StationID, c.after) << c.stationID;
        EXPECT_EQ(std::filesystem::exists(world.SettingsFile()), c.saved) << c.stationID;
        EXPECT_FALSE(window->IsRunning());
    }
}

TEST_F(GameWindowTest, TheBackKeyLeavesAGameWithoutPointsAndShutsTheTableDown) {
    Play();
    Frames(5); // past the frames a freshly shown window ignores the key
    world.StepWithBackKey();
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(map->IsShown());
    EXPECT_EQ(fps->VoteCount(), 0u);
    EXPECT_FALSE(world.pacing.KeepScreenOn());
}

// The key pauses a game with points, and on the pause dialog it continues, as Continue does.
TEST_F(GameWindowTest, TheBackKeyNeverLeavesAGameWithPointsAndOnThePauseDialogContinuesIt) {
    Play();
    Score(40);
    Frames(5);
    world.StepWithBackKey();
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(pause->IsShown());
    EXPECT_FALSE(window->IsRunning());
    Frames(5);
    world.StepWithBackKey();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(window->IsRunning());
    const float played = t.PlayTimeSec();
    Frames(5);
    EXPECT_GT(t.PlayTimeSec(), played);

    window->ButtonPause_Clicked();
    world.Step();
    pause->ButtonCancel_Clicked(); // Leave, without the key: out
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(map->IsShown());
}

TEST_F(GameWindowTest, InTheTutorialTheMenuKeyOnlySoundsTheError) {
    Play();
    t.IsTutorialMode = true;
    engine::InputSnapshot menu;
    menu.menuKey = true;
    world.Step(menu);
    // Exactly one sound: the key is answered once and not on every later frame.
    EXPECT_EQ(world.Played("Error"), 1);
    EXPECT_TRUE(window->IsRunning()) << "the settings cannot be opened during the tutorial";
}

TEST_F(GameWindowTest, AnEndedGameStaysEndedThroughThePauseDialog) {
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        Play();
        Score(40);
        window->TableUI_GameEnded(completed);
        // The dialog is opened on a game that has already ended, to show that its OK resumes only
        // a paused game and does not revive a finished one.
        window->ButtonPause_Clicked();
        pause->ButtonOK_Clicked(); // Continue: nothing is left to continue
        EXPECT_FALSE(window->IsRunning()) << "the shop would open again and sell pieces to play on";
        const double played = t.PlayTimeSec();
        Frames(10);
        EXPECT_EQ(t.PlayTimeSec(), played);

        window->ButtonRestartGame_Clicked(); // a new game runs
        EXPECT_TRUE(window->IsRunning());
        // Leaves for the map, so the second pass starts from the same place as the first.
        window->ButtonBack_Clicked();
    }
}

TEST_F(GameWindowTest, AfterTheGameEndsTheBackKeyIsNotHeard) {
    Play();
    window->TableUI_GameEnded(false);
    Frames(5);
    // After five frames the end panel is not up yet, so the key meets only the ended game. Once
    // the panel shows, the key does lead to the map, as a later test checks.
    world.StepWithBackKey();
    EXPECT_TRUE(window->IsShown());
    window->ButtonBack_Clicked(); // the corner button still works
    EXPECT_TRUE(map->IsShown());
}

// ---- The end of a game: its records and the end panel ------------------------------------------

TEST_F(GameWindowTest, ACompletedStationsRecordIsWrittenAndItsPanelComesAfterTheCelebration) {
    // The panel's texts are compared word for word and the language is global, so it is fixed
    // first.
    i18n::Trans::SetCurrentLanguage(i18n::Languages::English);
    station->TwoStarScore = 1'000'000; // out of reach: the completion's one star
    station->ThreeStarScore = 2'000'000;
    Play();
    Complete();
    const int score = t.Score();
    ASSERT_GT(score, 0);
    const persistence::StationRecord record = persistence::Records::The().Of(2);
    // The time is taken from the record itself, which leaves it out of this comparison; the next
    // line checks it separately with a tolerance.
    EXPECT_EQ(record, (persistence::StationRecord{1, 1, score, t.PutCounter(), record.ShortestTimeMs, 1}));
    // A frame at 60 a second lasts 16.7 ms, so 17 allows the record and the table's clock to
    // differ by one frame.
    EXPECT_NEAR(record.ShortestTimeMs, t.PlayTimeSec() * 1000, 17) << "the game's time, to a frame";
    // A second Records object is read from the file, because the shared one would hold the figures
    // even if nothing had been written.
    persistence::Records saved;
    saved.LoadFrom(world.device.dataFolder + "/Records.xml");
    EXPECT_EQ(saved.Of(2), record) << "saved at once";

    Frames(60);
    EXPECT_FALSE(End().IsShown()) << "the celebration first";
    ASSERT_TRUE(EndPanelWithin(30));
    EXPECT_EQ(t.PictureCompletedAnimation->RunningRoutineCount(), 0u) << "and only after it";
    EXPECT_EQ(End().Title->Text(), "Level 2 complete!");
    EXPECT_EQ(End().Score->Text(), std::to_string(score) + " points");
    EXPECT_EQ(End().Best->Text(), "Best: " + std::to_string(score) + " points");
    EXPECT_EQ(End().Record->Text(), "1000000 points earn another star")
        << "a first completion breaks no record";
    EXPECT_TRUE(Shown(*End().StarsRow));
    EXPECT_EQ(End().Stars[0]->GetColor(), flow::Station::STAR_EARNED);
    EXPECT_EQ(End().Stars[1]->GetColor(), flow::Station::STAR_MISSED);
    EXPECT_FALSE(Shown(*End().GameOverEmblem));
    // The fixture's station is the only one in its list, so Next has nowhere to lead.
    EXPECT_FALSE(Shown(End().ButtonNext->GetNode())) << "no station comes after this one";
    EXPECT_TRUE(Shown(End().ButtonRetry->GetNode()));
    EXPECT_TRUE(Shown(End().ButtonMap->GetNode()));
}

TEST_F(GameWindowTest, EveryCompletionKeepsTheBetterFiguresAndThePanelNamesTheRecordThatFell) {
    i18n::Trans::SetCurrentLanguage(i18n::Languages::English);
    station->TwoStarScore = 800;
    station->ThreeStarScore = 5000;
    struct Case {
        int score, frames;
        persistence::StationRecord after;
        const char* line; // the record that fell, else what the next star asks for
    };
    // The times follow from the frames: 120 make 2000 ms, 150 make 2500 and 60 make 1000. The put
    // count stays 0 because no piece is laid. Stars go by the score: 500 is under 800 and earns
    // one, 900 earns two, 5000 reaches the third.
    const Case cases[] = {
        {500, 120, {1, 1, 500, 0, 2000, 1}, "800 points earn another star"},
        {300, 150, {2, 2, 500, 0, 2000, 1}, "800 points earn another star"},
        {400, 60, {3, 3, 500, 0, 1000, 1}, "Your fastest yet: 0:01"},
        {900, 150, {4, 4, 900, 0, 1000, 2}, "A new best score!"}, // the stars fell too: the score comes first
        {5000, 150, {5, 5, 5000, 0, 1000, 3}, "A new best score!"},
        {5000, 150, {6, 6, 5000, 0, 1000, 3}, nullptr}, // nothing fell, and no star is left to earn
    };
    // The cases build on one another's records, so their order matters: 400 points in 60 frames
    // leaves the best score at 500 but beats the 2000 ms of the first game.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Play();
        Frames(c.frames);
        Score(c.score);
        window->TableUI_GameEnded(true);
        // The ending is called directly and no celebration runs, so the panel has only six frames
        // in which to come.
        ASSERT_TRUE(EndPanelWithin(0.1));
        EXPECT_EQ(persistence::Records::The().Of(2), c.after);
        EXPECT_EQ(End().Best->Text(), "Best: " + std::to_string(c.after.BestScore) + " points");
        EXPECT_EQ(Shown(End().Record->GetNode()), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(End().Record->Text(), c.line);
        }
        End().ButtonMap_Clicked();
    }
    persistence::Records saved;
    saved.LoadFrom(world.device.dataFolder + "/Records.xml");
    // The last case carries the sum of all six games, so the file must have been kept up to date
    // to the end.
    EXPECT_EQ(saved.Of(2), std::end(cases)[-1].after);
}

TEST_F(GameWindowTest, TheEndPanelsButtonsAndTheBackKeyLeadOnBackOrToTheMap) {
    // Added behind the fixture's station in the same list; without it the Next button would stay
    // hidden.
    flow::Station* next = MakeStation(3, station);
    next->PictureSize = {3, 2};
    struct Case {
        const char* name;
        bool completed;
        std::function<void()> press;
        flow::Station* playing; // the new game's station; none: the map is shown
    };
    const Case cases[] = {
        {"Next", true, [this] { End().ButtonNext_Clicked(); }, next},
        {"Retry", true, [this] { End().ButtonRetry_Clicked(); }, station},
        {"Retry after a game over", false, [this] { End().ButtonRetry_Clicked(); }, station},
        {"Map", true, [this] { End().ButtonMap_Clicked(); }, nullptr},
        {"Map after a game over", false, [this] { End().ButtonMap_Clicked(); }, nullptr},
        // The key leaves an ended game with points, which the pause dialog would hold if it ran.
        {"the back key", true, [this] { world.StepWithBackKey(); }, nullptr},
        {"the back key after a game over", false, [this] { world.StepWithBackKey(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play();
        Score(40);
        // The ending is called directly, so the table does not raise its game-over sign by itself
        // and the test has to do it.
        t.GameOverFolder->SetActive(!c.completed); // the table's own sign of a game over
        window->TableUI_GameEnded(c.completed);
        if (!c.completed) {
            Frames(60);
            EXPECT_FALSE(End().IsShown()) << "the game-over sign stands alone a moment";
        }
        // After a lost game 60 frames have already passed, so the panel must come in the second
        // after them.
        ASSERT_TRUE(EndPanelWithin(1));
        EXPECT_FALSE(t.GameOverFolder->ActiveSelf()) << "the panel takes the sign's place";
        EXPECT_EQ(Shown(End().ButtonNext->GetNode()), c.completed);
        EXPECT_EQ(Shown(*End().StarsRow), c.completed);
        // Asked of the record and not of c.completed: a lost game still shows the best that an
        // earlier case earned at this station.
        EXPECT_EQ(Shown(End().Best->GetNode()), persistence::Records::The().Of(2).Completed > 0)
            << "once the station has a best";
        EXPECT_EQ(Shown(*End().GameOverEmblem), !c.completed);
        if (!c.completed) {
            // Compares the list of translations and not the text, so the check holds in any
            // language.
            EXPECT_EQ(End().Record->TranslationList, End().GameOverLine);
        }
        Frames(5); // past the frames a freshly shown window ignores the key
        c.press();
        EXPECT_FALSE(End().IsShown());
        EXPECT_FALSE(pause->IsShown());
        EXPECT_EQ(window->IsShown(), c.playing != nullptr);
        EXPECT_EQ(map->IsShown(), c.playing == nullptr);
        if (c.playing) {
            EXPECT_EQ(window->Station.Get(), c.playing);
            EXPECT_TRUE(window->IsRunning()) << "a new game";
            EXPECT_EQ(t.Score(), 0);
            EXPECT_FALSE(t.PictureCompletedAnimation->GetNode().ActiveSelf());
            window->ButtonBack_Clicked();
        }
    }
}

TEST_F(GameWindowTest, ANewGameBeforeTheEndPanelCameKeepsItAway) {
    Play();
    window->TableUI_GameEnded(false);
    window->ButtonRestartGame_Clicked();
    // Three seconds, longer than the two within which the panel comes after a lost game, so a
    // panel still waiting would have shown by now.
    Frames(180);
    EXPECT_FALSE(End().IsShown());
    EXPECT_TRUE(window->IsRunning());
}

TEST_F(GameWindowTest, RecordsThatCannotBeSavedAreAnErrorAndStayInMemory) {
    Play();
    // The folder does not exist, so the save must fail. The path is changed after Play and before
    // the ending that writes the file.
    persistence::Records::The().FullFilename = world.device.dataFolder + "/no/such/folder/Records.xml";
    window->TableUI_GameEnded(false);
    const auto& lines = world.log.lines;
    // Other lines may be logged as well, so one matching error anywhere is enough, and what
    // follows the prefix is left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.level == engine::LogLevel::Error && line.text.starts_with("Cannot save the records: ");
    }));
    // The failed save does not take back the game that was counted.
    EXPECT_EQ(persistence::Records::The().Of(2).Played, 1);
}

} // namespace
