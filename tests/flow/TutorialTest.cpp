// Station 1's tutorial on the play screen as the game builds it: the ten steps in order, each
// locked for its time, the scripted loop, the finger at the controls it shows, the start button
// for returning players, and the player's own settings back when it ends or is left.

#include "flow/Tutorial.h"
#include "content/scenes/PlayScreen.h"
#include "controls/RotateController.h"
#include "effects/StepWidgets.h"
#include "effects/ToolTipFader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/GameWindow.h"
#include "flow/Station.h"
#include "flow/StationList.h"
#include "support/PlayScreenWorld.h"
#include "support/PointerScript.h"
#include "table/TableFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

using common::Cell;
using i18n::Trans;
using persistence::Settings;

namespace {

constexpr float FRAME = 1.0f / 64; // exact in binary, so waits come out exact
constexpr double LOCK_SEC[] = {2, 2, 12, 3, 5, 8, 6, 12, 6, 0};

// The play screen of the game with its tutorial, over a map to come back to, and station 1 of the
// game's list: on the 1080 x 1920 screen a 10 x 16 table whose 6 x 5 picture lies from (2, 5).
struct TutorialTest : ::testing::Test {
    testing_support::PlayScreenWorld world;
    app::EscHandlerWindow* map = world.map;
    flow::GameWindow* window =
        content::BuildGameWindow(*world.canvas, content::BuildInfoPopupWindow(*world.canvas), world.pause,
                                 world.fps, world.pacing, testing_support::TableFixture::Sounds());
    table::TableUI& t = *window->TableUI;
    flow::Tutorial& tutorial = *t.Tutorial->GetComponent<flow::Tutorial>();
    app::ProgramGlobal* global = world.MakeGlobal(window);
    flow::Station* station = content::AddStation(
        *world.canvas, flow::LoadStationList(std::string(ZARNELO_ASSETS_DIR) + "/stations.xml").front());
    Settings& settings = Settings::The();

    void Play() {
        world.log.lines.clear(); // what the scene lacks is logged as it is built
        map->Show(nullptr);
        window->Show(map, *station);
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / FRAME)); ++i) {
            world.scene.SetInput({});
            world.scene.Step(FRAME);
        }
    }
    void Click(const engine::Node& button) {
        testing_support::Pointer(world.scene).Click(button.ScreenRect().Center());
    }
    void ClickNext() { Click(tutorial.ButtonNext->GetNode()); }
    // Waits until the step's next button unlocks and clicks it.
    void Next() {
        Seconds(LOCK_SEC[tutorial.StepNumber() - 1] + 0.05);
        ClickNext();
    }
    void GoToStep(int step) {
        while (tutorial.StepNumber() < step)
            Next();
    }

    engine::Node& Finger() const { return *tutorial.GetNode().FindChild("FingerImage"); }
    engine::Node& SecondFinger() const { return *Finger().FindChild("FingerImage"); }
    pieces::PipeAssemblyUI& Piece() const { return *t.GetPlayerPipeAssembly(0); }
    // Player 0's piece's angle, counter-clockwise from 0 to below 360.
    float Turned() const { return std::fmod(std::fmod(Piece().Angle(), 360.0f) + 360.0f, 360.0f); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : world.log.lines)
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
    std::string SavedSettings() const {
        std::ifstream in(world.SettingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(TutorialTest, TheTenStepsComeInOrderEachUnlockingAfterItsTime) {
    Play();
    EXPECT_TRUE(t.IsTutorialMode);
    EXPECT_TRUE(t.Tutorial->ActiveSelf());
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)) << "the tutorial makes the pieces";
    constexpr Trans::Tutorial TEXTS[] = {
        Trans::Tutorial::T01Welcome,      Trans::Tutorial::T02Goal,
        Trans::Tutorial::T03Loops,        Trans::Tutorial::T04LevelComplete,
        Trans::Tutorial::T05RotateCircle, Trans::Tutorial::T06Move,
        Trans::Tutorial::T07Put,          Trans::Tutorial::T08RotateTwoFingers,
        Trans::Tutorial::T09RotateBar,    Trans::Tutorial::T10End};
    for (int step = 1; step <= 10; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(tutorial.StepNumber(), step);
        EXPECT_EQ(tutorial.StepBar->Index(), step);
        EXPECT_EQ(tutorial.Text->Text(), Trans::Get(TEXTS[step - 1]));
        if (step == 10) break;
        EXPECT_TRUE(tutorial.ButtonNext->GetNode().ActiveInHierarchy());
        EXPECT_FALSE(tutorial.ButtonStartGame->ActiveSelf()) << "a first-time player watches every step";

        // A click just before the lock ends only sounds the error.
        Seconds(LOCK_SEC[step - 1] - 0.1);
        const int errors = world.Played("Error"), buttons = world.Played("Button");
        ClickNext();
        EXPECT_EQ(world.Played("Error"), errors + 1);
        EXPECT_EQ(tutorial.StepNumber(), step);

        Seconds(0.1);
        ClickNext();
        EXPECT_EQ(world.Played("Button"), buttons + 1);
        EXPECT_EQ(world.Played("Error"), errors + 1);
    }
    EXPECT_FALSE(tutorial.ButtonNext->GetNode().ActiveSelf());
    EXPECT_TRUE(tutorial.ButtonStartGame->ActiveInHierarchy());
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0));
    EXPECT_TRUE(t.IsTutorialMode) << "only the start button ends it";
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << "every scripted move and put went through";
}

TEST_F(TutorialTest, TheSettingsButtonOnlyAsksToWaitForTheEnd) {
    Play();
    const int errors = world.Played("Error");
    window->ButtonSettings_Clicked();
    EXPECT_EQ(world.Played("Error"), errors + 1);
    EXPECT_TRUE(window->IsRunning()) << "not paused for a settings window";
    ASSERT_TRUE(window->Tooltip->GetNode().ActiveSelf());
    EXPECT_EQ(window->Tooltip->GetNode().FindChild("Text")->GetComponent<engine::Label>()->Text(),
              Trans::Get(Trans::Tutorial::ButtonSettingsTooltipWait));
}

// The side bar stretches to the screen's height; its round arrows are not stretched with it.
TEST_F(TutorialTest, TheSideBarsArrowsKeepTheirShapeOnEveryScreenShape) {
    Play();
    tutorial.RotateBarLeft->SetActive(true);
    const engine::Node& bar = tutorial.RotateBarLeft->GetNode();
    for (const engine::Vec2 screen : {engine::Vec2{1080, 1920}, {1280, 800}}) {
        SCOPED_TRACE(screen.x);
        world.scene.SetScreenSize(screen);
        Seconds(2 * FRAME);
        ASSERT_TRUE(bar.ActiveInHierarchy());
        const engine::Rect frame = bar.ScreenRect();
        for (const char* name : {"Arrow0", "Arrow1"}) {
            const engine::Rect arrow = bar.FindChild(name)->ScreenRect();
            EXPECT_NEAR(arrow.width, arrow.height, 0.5f) << name;
            EXPECT_NEAR(arrow.width, frame.width, 0.5f) << name << " as wide as the bar";
            EXPECT_GE(arrow.yMin(), frame.yMin()) << name;
            EXPECT_LE(arrow.yMax(), frame.yMax()) << name;
        }
    }
}

// While the tutorial runs, the tooltip points at the button from beside it in the header, never
// over the tutorial's panel and its step dots beneath the header.
TEST_F(TutorialTest, TheSettingsTooltipLiesInTheHeaderBesideTheButtonClearOfThePanelOnEveryScreen) {
    Play();
    window->ButtonSettings_Clicked();
    const engine::Node& tooltip = window->Tooltip->GetNode();
    const engine::Node& button = *tooltip.Parent()->FindChild("ButtonSettings");
    const engine::Node& panel = *t.Tutorial->FindChild("Panel");
    for (const engine::Vec2 screen : {engine::Vec2{1080, 1920}, {480, 800}, {1920, 1080}, {3840, 2160}}) {
        SCOPED_TRACE(screen.x);
        world.scene.SetScreenSize(screen);
        Seconds(2 * FRAME);
        const engine::Rect box = tooltip.ScreenRect(), header = t.Header->ScreenRect();
        EXPECT_GE(box.yMin(), header.yMin() - 0.01f) << "in the header";
        EXPECT_LE(box.yMax(), header.yMax() + 0.01f) << "in the header";
        EXPECT_GE(box.xMin(), 0);
        EXPECT_LT(box.xMax(), button.ScreenRect().xMin()) << "beside the button";
        EXPECT_NEAR(box.Center().y, button.ScreenRect().Center().y, 1) << "level with the button";
        EXPECT_GE(box.yMin(), panel.ScreenRect().yMax() - 0.01f) << "clear of the panel";
    }
}

// On every screen the tutorial starts on, the panel lies on the table's cells, and its step dots and
// buttons inside it and apart: the skip button beside the next one at the first step, the start
// button alone at the last.
TEST_F(TutorialTest, ThePanelAndItsButtonsFitOnTheTableOnEveryScreen) {
    settings.IsTutorialWatched = true;
    const engine::Node& panel = *t.Tutorial->FindChild("Panel");
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.xMin() >= outer.xMin() - 1 && inner.yMin() >= outer.yMin() - 1 &&
               inner.xMax() <= outer.xMax() + 1 && inner.yMax() <= outer.yMax() + 1;
    };
    const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
    };
    for (const engine::Vec2 screen : {engine::Vec2{1080, 1920},
                                      {480, 800},
                                      {1080, 2340},
                                      {1536, 2048},
                                      {1280, 720},
                                      {1920, 1080},
                                      {1024, 768},
                                      {2560, 1080},
                                      {3840, 2160}}) {
        world.scene.SetScreenSize(screen);
        Play();
        for (const int step : {1, 10}) {
            SCOPED_TRACE(std::to_string(step) + " at " + std::to_string(screen.x) + " x " +
                         std::to_string(screen.y));
            GoToStep(step);
            Seconds(2 * FRAME);
            EXPECT_EQ(tutorial.ButtonStartGame->FindChild("Text")->GetComponent<engine::Label>()->Text(),
                      step == 1 ? "Skip" : "Play!");
            const engine::Node& folder = *t.PipeAssemblyFolder;
            const engine::Vec2 a = folder.LocalToScreen(t.CellSize * -0.5f);
            const engine::Vec2 b =
                folder.LocalToScreen({(static_cast<float>(t.Width()) - 0.5f) * t.CellSize.x,
                                      (static_cast<float>(t.Height()) - 0.5f) * t.CellSize.y});
            const engine::Rect cells{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                     std::abs(b.y - a.y)};
            const engine::Rect box = panel.ScreenRect();
            EXPECT_TRUE(inside(box, cells)) << "the panel spills past the table";
            std::vector<engine::Rect> parts{panel.FindChild("StepBar")->ScreenRect(),
                                            tutorial.ButtonStartGame->ScreenRect()};
            if (step == 1) parts.push_back(tutorial.ButtonNext->GetNode().ScreenRect());
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_TRUE(inside(parts[i], box)) << i;
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_TRUE(apart(parts[i], parts[j])) << i << " and " << j;
            }
        }
        window->ButtonBack_Clicked();
    }
}

TEST_F(TutorialTest, TheThirdStepBuildsAClosedLoopBesideThePicture) {
    Play();
    GoToStep(3);
    const Cell p = t.RevealedPictureLocation()->position;
    EXPECT_EQ(p, (Cell{2, 5})) << "in the table's centre";
    for (int i = 0; i < 12 * 64 && t.Waterflows().empty(); ++i)
        Seconds(FRAME);
    ASSERT_EQ(t.Waterflows().size(), 1u) << "the seventh put closes the loop";
    EXPECT_EQ(t.PutCounter(), 7);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)) << "no piece is dealt in the tutorial";
    int pipes = 0;
    for (int x = 0; x < t.Width(); ++x)
        for (int y = 0; y < t.Height(); ++y)
            if (t.GetPipe(Cell{x, y})) {
                ++pipes;
                EXPECT_TRUE(x >= p.x - 1 && x <= p.x + flow::Tutorial::LOOP_UPPER_RIGHT.x && y >= p.y + 3 &&
                            y <= p.y + flow::Tutorial::LOOP_UPPER_RIGHT.y)
                    << x << ", " << y << " lies outside the room the panel leaves";
            }
    EXPECT_EQ(pipes, 16);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TutorialTest, StartingAStepStopsTheLastOnesAnimationWhereItIs) {
    Play();
    GoToStep(5);
    // Step 5 has turned the piece a quarter and would show the finger again at 5.25 s to turn it
    // back from 6.25 s; step 6, begun at 5.05 s, only hides the finger and waits 2 s.
    GoToStep(6);
    EXPECT_FLOAT_EQ(Turned(), 90);
    Seconds(1.8);
    EXPECT_FALSE(Finger().ActiveSelf());
    EXPECT_FLOAT_EQ(Turned(), 90);
}

TEST_F(TutorialTest, TheFingerTurnsThePieceOnTheRingWithTwoFingersAndOnTheSideBar) {
    Play();
    GoToStep(5);
    // The circle's turn: a second to make the piece, a second to show the circle, a second with
    // the finger on the ring, then 90 degrees in a second.
    Seconds(3.5);
    const engine::Vec2 centre = Piece().GetNode().Position();
    const engine::Vec2 tip = Finger().Position() - centre;
    const float radius = content::ROTATE_CIRCLE_UNITS / 2 * flow::Tutorial::RING_RADIUS_SHARE;
    EXPECT_TRUE(tutorial.RotateCircleForPlayer0->GetNode().ActiveSelf());
    EXPECT_NEAR(tutorial.RotateCircleForPlayer0->GetNode().Position().x, centre.x, 0.01f);
    EXPECT_NEAR(tip.Length(), radius, 0.5f) << "on the ring";
    EXPECT_NEAR(Piece().Angle(), 45, 1.5f);
    EXPECT_NEAR(std::atan2(tip.y, tip.x) * 180 / std::numbers::pi_v<float>, Piece().Angle(), 0.5f)
        << "going round with the piece";

    // The half turn of step 8 runs from 8 s to 11 s, a quarter turn a cell that the finger moves
    // to the right; the turn of step 9 from 5 s to 6 s, a quarter turn a cell upwards, the other
    // way round.
    GoToStep(8);
    Seconds(9.5);
    EXPECT_TRUE(SecondFinger().ActiveInHierarchy());
    const engine::Vec2 beside = SecondFinger().Position() - Finger().Position();
    EXPECT_NEAR(beside.x, flow::Tutorial::SECOND_FINGER.x, 0.01f);
    EXPECT_NEAR(beside.y, flow::Tutorial::SECOND_FINGER.y, 0.01f);
    EXPECT_FALSE(tutorial.RotateCircleForPlayer0->GetNode().ActiveSelf()) << "no circle with two fingers";
    EXPECT_NEAR(Turned(), 90, 3) << "counter-clockwise";
    Seconds(2.5);
    EXPECT_FLOAT_EQ(Turned(), 180);

    GoToStep(9);
    Seconds(4.5);
    EXPECT_EQ(settings.RotateMode, Settings::RotateModes::SideBar);
    EXPECT_TRUE(Finger().ActiveSelf());
    EXPECT_TRUE(tutorial.RotateBarLeft->GetNode().ScreenRect().Contains(Finger().Position()))
        << "the fingertip on the bar";
    Seconds(1);
    EXPECT_NEAR(Turned(), 270, 3) << "clockwise";
    Seconds(1);
    EXPECT_FLOAT_EQ(Turned(), 180);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TutorialTest, AtTheEndThePlayersSettingsComeBackAndBothPlayersGetPieces) {
    settings.PlayerCount = 2;
    settings.RotateMode = Settings::RotateModes::TwoFingers;
    Play();
    EXPECT_EQ(settings.PlayerCount, 1) << "the tutorial plays with one player";
    GoToStep(10);
    EXPECT_EQ(settings.RotateMode, Settings::RotateModes::SideBar) << "as step 9 left it";
    EXPECT_FALSE(settings.IsTutorialWatched);

    const int buttons = world.Played("Button");
    Click(*tutorial.ButtonStartGame);
    EXPECT_EQ(world.Played("Button"), buttons + 1);
    EXPECT_EQ(settings.PlayerCount, 2);
    EXPECT_EQ(settings.RotateMode, Settings::RotateModes::TwoFingers);
    EXPECT_FALSE(t.IsTutorialMode);
    EXPECT_FALSE(t.Tutorial->ActiveSelf());
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0));
    EXPECT_TRUE(t.GetPlayerPipeAssembly(1));
    EXPECT_EQ(t.Score(), 0);
    EXPECT_EQ(t.LevelText->Text(), "Level 1");
    EXPECT_EQ(t.RevealedPictureLocation()->position, (Cell{2, 5}));
    EXPECT_TRUE(window->BackButton->ActiveSelf()) << "a new game without points";
    EXPECT_TRUE(window->Tooltip->GetNode().ActiveSelf());
    EXPECT_EQ(window->Tooltip->GetNode().FindChild("Text")->GetComponent<engine::Label>()->Text(),
              Trans::Get(Trans::Tutorial::ButtonSettingsTooltipNowYouCan));
    // With the panel gone, below the header, where it hides neither the title nor the score.
    Seconds(2 * FRAME);
    const engine::Rect box = window->Tooltip->GetNode().ScreenRect();
    EXPECT_LE(box.yMax(), t.Header->ScreenRect().yMin());
    EXPECT_NEAR(box.xMax(),
                window->Tooltip->GetNode().Parent()->FindChild("ButtonSettings")->ScreenRect().xMax(), 1);
    EXPECT_TRUE(t.ButtonSettingsBlinkingColorsAnimation->ActiveSelf());
    Seconds(5);
    EXPECT_TRUE(t.ButtonSettingsBlinkingColorsAnimation->ActiveSelf()) << "it glows until it is opened";
    window->ButtonSettings_Clicked();
    EXPECT_FALSE(t.ButtonSettingsBlinkingColorsAnimation->ActiveSelf()) << "found: it stops";

    EXPECT_TRUE(settings.IsTutorialWatched);
    EXPECT_NE(SavedSettings().find("IsTutorialWatched=\"1\""), std::string::npos);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(TutorialTest, OnlyAReturningPlayerMayStartTheGameAtTheFirstStep) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        settings.IsTutorialWatched = watched;
        Play();
        Seconds(0.5);
        EXPECT_EQ(tutorial.StepNumber(), 1);
        EXPECT_EQ(tutorial.ButtonStartGame->ActiveInHierarchy(), watched);
        EXPECT_TRUE(tutorial.ButtonNext->GetNode().ActiveInHierarchy());
        if (watched) {
            Click(*tutorial.ButtonStartGame);
            EXPECT_FALSE(t.IsTutorialMode);
            EXPECT_TRUE(t.GetPlayerPipeAssembly(0));
        }
        window->ButtonBack_Clicked();
    }
}

TEST_F(TutorialTest, LeavingInTheMiddleBringsThePlayersSettingsBackAndSavesNothing) {
    settings.PlayerCount = 2;
    settings.RotateMode = Settings::RotateModes::TwoFingers;
    Play();
    GoToStep(2);
    EXPECT_EQ(settings.RotateMode, Settings::RotateModes::Circle);
    window->ButtonBack_Clicked();
    EXPECT_TRUE(map->IsShown());
    EXPECT_EQ(settings.RotateMode, Settings::RotateModes::TwoFingers);
    EXPECT_EQ(settings.PlayerCount, 2);
    EXPECT_FALSE(settings.IsTutorialWatched);
    EXPECT_EQ(SavedSettings().find("IsTutorialWatched=\"1\""), std::string::npos);

    Play(); // the next start of station 1 begins the tutorial again
    EXPECT_EQ(tutorial.StepNumber(), 1);
    EXPECT_EQ(settings.PlayerCount, 1);
}

TEST_F(TutorialTest, QuittingTheAppInTheMiddleSavesThePlayersRotateModeNotTheLessons) {
    settings.RotateMode = Settings::RotateModes::TwoFingers;
    Play();
    GoToStep(9);
    Seconds(4);
    ASSERT_EQ(settings.RotateMode, Settings::RotateModes::SideBar) << "the lesson shows the side bar";

    world.device.QuitAsked.Invoke();
    EXPECT_TRUE(world.device.quitRequested);
    EXPECT_NE(SavedSettings().find("RotateMode=\"TwoFingers\""), std::string::npos) << SavedSettings();
    EXPECT_EQ(settings.RotateMode, Settings::RotateModes::SideBar) << "the lesson still shows its own";

    GoToStep(10);
    Click(*tutorial.ButtonStartGame); // once over, the player's mode is in force and saved again
    EXPECT_EQ(settings.RotateMode, Settings::RotateModes::TwoFingers);
    EXPECT_FALSE(settings.PlayersRotateMode);
    settings.RotateMode = Settings::RotateModes::Circle;
    world.device.QuitAsked.Invoke();
    EXPECT_NE(SavedSettings().find("RotateMode=\"Circle\""), std::string::npos);
}

TEST_F(TutorialTest, ThePauseDialogHoldsTheScriptWhereItIs) {
    Play();
    GoToStep(3);
    Seconds(0.5); // the loop's first piece comes after a second
    window->ButtonPause_Clicked();
    Seconds(5);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)) << "nothing is built under the dialog";

    world.pause->ButtonOK_Clicked();
    Seconds(0.45);
    EXPECT_FALSE(t.GetPlayerPipeAssembly(0)) << "the wait goes on from where it stood";
    Seconds(0.1);
    EXPECT_TRUE(t.GetPlayerPipeAssembly(0));
}

} // namespace
