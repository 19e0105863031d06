// The map: which stations can be started, where it opens, what coming back from the play screen
// does (the next station unlocked, the rate and share popups, the end of the game), and its faults.
// Built as the game builds it, over the game's own station list.

#include "flow/MapWindow.h"
#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "app/ShareHelper.h"
#include "audio/MusicManager.h"
#include "content/scenes/MapScreen.h"
#include "content/scenes/PlayScreen.h"
#include "content/scenes/ShellWindows.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameWindow.h"
#include "flow/MapPathDrawer.h"
#include "flow/StationList.h"
#include "persistence/Records.h"
#include "support/AppWorld.h"
#include "support/ErrorText.h"
#include "table/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using testing_support::TableFixture;

// The directory comes from a macro set by the build. The tests rely on this list ending at station
// 45: the numbers 44, 45 and 99 below must change with its length.
const std::string STATION_LIST = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";

// The map of the game's stations with the play screen over it, the application object (its debug
// flag, sounds and settings) and a music manager on the silent device; a menu to open the map from.
struct MapWorld {
    // The order of these members matters: game takes fps, and MakeGlobal() hands over map, game
    // and fps, so global must stay the last of them.
    testing_support::AppWorld world;
    app::EscHandlerWindow* menu = world.canvas->AddChild("Menu")->AddComponent<app::EscHandlerWindow>();
    audio::MusicManager* music = MakeMusic();
    flow::MapWindow* map =
        content::BuildMapWindow(*world.canvas, flow::LoadStationList(STATION_LIST), TableFixture::Sounds());
    app::FPSController* fps = world.canvas->AddComponent<app::FPSController>(world.pacing, nullptr, nullptr);
    flow::GameWindow* game = content::BuildGameWindow(
        *world.canvas, content::BuildInfoPopupWindow(*world.canvas), content::BuildPauseDialog(*world.canvas),
        fps, world.pacing, TableFixture::Sounds());
    app::ProgramGlobal* global = MakeGlobal();

    // The completed station is written before Show, because the map chooses where to scroll to
    // while it opens. Setting it afterwards would leave the map at the place for the old value.
    explicit MapWorld(int completedStationID = 0) {
        map->GameWindow = game;
        persistence::Settings::The().StationID = completedStationID;
        map->Show(menu);
        world.Step();
    }
    audio::MusicManager* MakeMusic() {
        engine::Node* node = world.canvas->AddChild("Music");
        node->AddComponent<engine::AudioSource>(world.audio);
        return node->AddComponent<audio::MusicManager>();
    }

    app::ProgramGlobal* MakeGlobal() {
        app::ProgramGlobalScene setup;
        setup.MapWindow = map, setup.GameWindow = game, setup.FPSController = fps;
        return world.MakeProgramGlobal(std::move(setup));
    }

    // Finds the station by its place in the folder, ID 1 at child 0, and does not compare the ID
    // itself. It is right only while the folder is in the order of the IDs, which
    // RefreshAllStations insists on. An id outside 1 to 45 has no station here.
    flow::Station& StationOf(int id) const {
        return *map->AllStationFolder->Child(static_cast<size_t>(id - 1))->GetComponent<flow::Station>();
    }
    // Clicks the station; true when its play screen opened.
    bool Start(int id) {
        // An open play screen is not proof enough, since it could belong to another station; its
        // Station must be the clicked one.
        map->Station_Clicked(StationOf(id));
        return game->IsShown() && game->Station.Get() == &StationOf(id);
    }
    // Plays the station to its end (completed or lost) and leaves the play screen.
    void Play(int id, bool completed) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run and may fail as well.
        ASSERT_TRUE(Start(id)) << id;
        world.Step();
        // Ends the game at once, without laying any pipes. The result is recorded before Close,
        // and Close takes the player back to the map, which then reacts to it: unlocking, popups
        // or banner.
        table::TableTestAccess::EndGame(*game->TableUI, completed);
        game->Close();
        world.Step();
    }
    bool Shown(const engine::Ref<app::DialogPopupWindow>& popup) const { return popup->IsShown(); }
};

TEST(MapWindow, TheNextStationAndEveryCompletedOneCanBeStartedTheOthersSoundTheError) {
    struct Case {
        int completed, station;
        bool starts;
    };
    // One world for all the cases: the setting changes underneath an open map, and the click must
    // go by the value of that moment. With 6 completed, 1 and 7 start, while 8 and 45 are refused.
    MapWorld w;
    for (const Case c : {Case{0, 1, true}, Case{0, 2, false}, Case{6, 1, true}, Case{6, 7, true},
                         Case{6, 8, false}, Case{6, 45, false}}) {
        persistence::Settings::The().StationID = c.completed;
        w.world.audio.ClearEvents();
        EXPECT_EQ(w.Start(c.station), c.starts) << c.completed << ": " << c.station;
        EXPECT_EQ(w.world.Played("Error"), c.starts ? 0 : 1) << c.completed << ": " << c.station;
        // A play screen left open would make the next case's IsShown() true for the wrong reason.
        if (c.starts) w.game->Close();
        w.world.Step(); // the error sounds at most once a frame
    }
    w.global->SetIsDebug(true);
    // The same station was refused just above with the same 6 completed, so debug mode alone makes
    // the difference.
    EXPECT_TRUE(w.Start(45)) << "in debug mode every station can be started";
}

TEST(MapWindow, OpensOnTheLastCompletedStationOrTheSecondCentredAsFarAsTheEdgesAllow) {
    struct Case {
        int completed, shownID;
    };
    // Below 2 the second station is taken, and 99, beyond the end of the list, falls back to the
    // last, 45. Each case needs a new world, because the place is chosen on opening.
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{20, 20}, Case{45, 45}, Case{99, 45}}) {
        MapWorld w(c.completed);
        ASSERT_EQ(w.map->StationToScrollTo(), &w.StationOf(c.shownID).GetNode()) << c.completed;
        const engine::Rect view = w.map->MapScrollView->Viewport().ScreenRect();
        const float y = w.StationOf(c.shownID).GetNode().ScreenRect().Center().y;
        // Near the top or bottom the station cannot be centred, so being in view is all that is
        // asked of every case; the stricter check is for station 20.
        EXPECT_TRUE(y > view.yMin() && y < view.yMax()) << c.completed;
        if (c.completed == 20) {
            EXPECT_NEAR(y, view.Center().y, 1) << "in the middle of the map: centred";
        }
        if (c.completed <= 2) {
            EXPECT_FLOAT_EQ(w.map->MapScrollView->NormalizedPosition().y, 0) << "at the bottom";
        }
    }
}

TEST(MapWindow, EachCompletedStationShowsTheStarsOfItsBestGame) {
    // Station 1 completed before records were kept; station 2 with two stars; station 3 lost once.
    MapWorld w(2);
    persistence::Records& records = persistence::Records::The();
    records.Add(2, {true, 9000, 30, 60000, 2});
    records.Add(2, {true, 100, 30, 60000, 1});
    records.Add(3, {false, 100, 30, 60000, 0});
    w.map->RefreshAllStations();
    // Gives -1 when the row of stars is hidden and otherwise the number of earned ones, so a
    // completed game with no star (0) is told apart from a station without stars to show.
    const auto stars = [&](int id) {
        const flow::Station& station = w.StationOf(id);
        if (!station.StarsRow->ActiveInHierarchy()) return -1; // none shown
        int earned = 0;
        for (const auto& star : station.Stars)
            earned += star->GetColor() == flow::Station::STAR_EARNED;
        return earned;
    };
    EXPECT_EQ(stars(1), -1);
    EXPECT_EQ(stars(2), 2) << "the better game's";
    EXPECT_EQ(stars(3), -1);
    // The stars fill up from the first: with two earned, the third (index 2) is the missed one.
    EXPECT_EQ(w.StationOf(2).Stars[2]->GetColor(), flow::Station::STAR_MISSED);

    // Completed from the map: the play screen writes the record, the map shows it on return.
    w.Play(3, true);
    // The lost game added above must not count as a completion.
    EXPECT_EQ(records.Of(3).Completed, 1);
    // The score of a game ended by force is not fixed here, so the stars are compared with what
    // the station itself works out from the best score.
    EXPECT_EQ(stars(3), w.StationOf(3).StarsFor(records.Of(3).BestScore));
    // Station 4 is now unlocked, but unlocked is not completed, so it shows no stars.
    EXPECT_EQ(stars(4), -1);
}

TEST(MapWindow, CompletingAStationUnlocksTheNextAndTheMapShowsItOnReturn) {
    MapWorld w(2);
    flow::Station& third = w.StationOf(3);
    flow::Station& fourth = w.StationOf(4);
    // With 2 completed, station 3 is the next one and shows its number, while 4 is still locked
    // and shows the sign in its place.
    EXPECT_EQ(third.Text->Text(), "3");
    EXPECT_EQ(fourth.Text->Text(), flow::Station::LOCKED_SIGN);
    EXPECT_FALSE(w.Start(4));

    w.Play(3, true);
    EXPECT_TRUE(w.map->IsShown());
    EXPECT_EQ(persistence::Settings::The().StationID, 3);
    EXPECT_TRUE(third.IsCompleted());
    // A completed station hides its number and shows its picture in colour.
    EXPECT_FALSE(third.Text->GetNode().ActiveSelf());
    EXPECT_FALSE(third.FrontImage->Grayscale());
    EXPECT_EQ(fourth.Text->Text(), "4");
    EXPECT_EQ(fourth.Text->GetColor(), fourth.WaterColor.WithAlpha(1));
    // The dots that lead to station 3 now show it behind.
    int dotsToThird = 0;
    // The dots of all the gaps lie in one node, so those leading to station 3 are picked by their
    // NextStation.
    for (size_t i = 0; i < w.map->MapPathDrawer->GetNode().ChildCount(); ++i) {
        const auto* dot = w.map->MapPathDrawer->GetNode().Child(i)->GetComponent<flow::MapDot>();
        if (dot->NextStation.Get() != &third) continue;
        ++dotsToThird;
        EXPECT_EQ(dot->Image->GetColor(), w.map->MapPathDrawer->DotColorCompleted);
    }
    // Without this the loop would pass even if no dot led to station 3.
    EXPECT_GT(dotsToThird, 0);
    EXPECT_TRUE(w.Start(4));
}

// Each is asked once a run for the highest station so far: a station below it asks nothing.
TEST(MapWindow, RatingIsAskedAfterEveryFifthStationSharingAfterEverySeventhOnceARun) {
    struct Case {
        int station;
        bool completed, rate, share;
    };
    // One world for the whole table, since the popups remember across the cases. 10 is a multiple
    // of 5 and 14 of 7; 35 is a multiple of both, and there the rating wins. After 35, the
    // stations 10, 21 and 20 lie below the highest so far and ask nothing; 42 is above it and a
    // multiple of 7.
    MapWorld w;
    for (const Case c :
         {Case{10, true, true, false}, Case{14, true, false, true}, Case{35, true, true, false},
          Case{10, true, false, false}, Case{21, false, false, false}, Case{20, true, false, false},
          Case{42, true, false, true}}) {
        // The station before must be completed for this one to start: 13 for station 14. The
        // maximum keeps the progress from falling, so replaying 10 after 35 leaves it at 35.
        persistence::Settings::The().StationID =
            std::max(persistence::Settings::The().StationID, c.station - 1);
        w.Play(c.station, c.completed);
        EXPECT_EQ(w.Shown(w.map->RateAppPopupWindow), c.rate) << c.station;
        EXPECT_EQ(w.Shown(w.map->ShareAppPopupWindow), c.share) << c.station;
        EXPECT_TRUE(w.map->IsShown()) << "the popups lie over the map";
        // Closed by hand, or the popup would still be open in the next case and count as shown
        // there.
        if (c.rate) w.map->RateAppPopupWindow->ButtonCancel_Clicked();
        if (c.share) w.map->ShareAppPopupWindow->ButtonCancel_Clicked();
    }
    // Each popup keeps its own number, so sharing at 42 leaves the rating's at 35.
    EXPECT_EQ(w.map->RateAppPopupWindowShowedForStationID(), 35);
    EXPECT_EQ(w.map->ShareAppPopupWindowShowedForStationID(), 42);
}

TEST(MapWindow, TheRatePopupsOKRates) {
    // Completing 10 after 9 brings up the rating, as 10 is a multiple of 5.
    MapWorld w(9);
    w.world.canvas->AddComponent<app::ShareHelper>(w.world.device);
    w.Play(10, true);
    w.map->RateAppPopupWindow->ButtonOK_Clicked();
    // The fixture sets no store address, so only the number of opened pages is compared.
    EXPECT_EQ(w.world.device.openedUrls.size(), 1u) << "the store page";
    EXPECT_TRUE(w.map->IsShown());
}

TEST(MapWindow, LeavingTheLastStationCompletedShowsTheBannerLocksTheMapAndPlaysTheWinTune) {
    MapWorld w(44);
    w.Play(45, true);
    EXPECT_TRUE(w.map->WonGameFolder->ActiveSelf());
    EXPECT_TRUE(w.map->WonGameBanner->ActiveInHierarchy());
    // 1 is the top of the map, where the last station lies; 0 is the bottom.
    EXPECT_FLOAT_EQ(w.map->MapScrollView->NormalizedPosition().y, 1);
    EXPECT_FALSE(w.map->MapScrollView->ScrollingEnabled());
    EXPECT_EQ(w.music->CurrentAudioClip(), w.map->WinAudioLoop);
    EXPECT_TRUE(w.music->ExistingClips().at(w.map->WinAudioLoop).Loop);

    // 45 is a multiple of 5, so the rate popup is open over the banner as well. Calling the
    // handler directly does not need it closed first.
    w.map->ButtonWonGameBanner_Clicked();
    EXPECT_FALSE(w.map->WonGameBanner->ActiveSelf());
    EXPECT_TRUE(w.map->WonGameFolder->ActiveSelf()) << "the decoration stays";
    EXPECT_TRUE(w.map->MapScrollView->ScrollingEnabled());
    EXPECT_EQ(w.music->CurrentAudioClip(), w.map->WinAudioLoop) << "until the next music stop";

    // Lost, but completed in an earlier game: the end of the game once more. Another station: none.
    w.Play(45, false);
    EXPECT_TRUE(w.map->WonGameBanner->ActiveInHierarchy());
    EXPECT_FALSE(w.map->MapScrollView->ScrollingEnabled());
    w.map->ButtonWonGameBanner_Clicked();
    w.Play(44, true);
    EXPECT_FALSE(w.map->WonGameFolder->ActiveSelf());
    // Coming back from station 44 takes away the decoration and ends the tune that outlasted the
    // banner's click.
    EXPECT_EQ(w.music->CurrentAudioClip(), nullptr);

    w.map->Close();
    EXPECT_TRUE(w.menu->IsShown());
    // All the stations are still completed, yet opening from the menu shows no banner: it takes a
    // return from the last station.
    w.map->Show(w.menu);
    EXPECT_FALSE(w.map->WonGameFolder->ActiveSelf());
}

// Left without a click on the banner, the map comes back scrollable: from the main menu, and
// from another station's game.
TEST(MapWindow, TheMapLockedByTheBannerScrollsAgainWhenItIsLeftAndComeBackTo) {
    const std::function<void(MapWorld&)> leaveAndComeBack[] = {
        [](MapWorld& w) {
            w.map->Close();
            w.map->Show(w.menu);
        },
        [](MapWorld& w) { w.Play(44, true); },
    };
    for (size_t way = 0; way < std::size(leaveAndComeBack); ++way) {
        // A new world for each way, so that the lock which the second way has to undo was not
        // already lifted by the first.
        MapWorld w(44);
        w.Play(45, true);
        // Only the popup is closed; the banner stays unclicked, and the check below makes sure
        // that the map is still locked before it is left.
        w.map->RateAppPopupWindow->ButtonCancel_Clicked();
        ASSERT_FALSE(w.map->MapScrollView->ScrollingEnabled());
        leaveAndComeBack[way](w);
        EXPECT_TRUE(w.map->MapScrollView->ScrollingEnabled()) << way;
        EXPECT_FALSE(w.map->WonGameFolder->ActiveSelf()) << way;
    }
}

// The rating asked for over the banner: its closing is not the map's leaving.
TEST(MapWindow, TheWinTunePlaysOnWhenThePopupOverTheBannerCloses) {
    MapWorld w(44);
    w.Play(45, true);
    ASSERT_TRUE(w.Shown(w.map->RateAppPopupWindow));
    // Searches from the newest event backwards for the last start of the win tune and gives its
    // voice, or nothing if it was not started. Watching the voice catches a tune that was stopped
    // and begun again, which the current clip of the music manager would not reveal.
    const auto tuneVoice = [&] {
        const auto& events = w.world.audio.Events();
        const auto play = std::find_if(events.rbegin(), events.rend(), [&](const auto& e) {
            return e.kind == engine::NullAudioDevice::EventKind::Play &&
                   e.clip == w.map->WinAudioLoop->Name();
        });
        return play == events.rend() ? std::optional<engine::VoiceId>() : play->voice;
    };
    const std::optional<engine::VoiceId> voice = tuneVoice();
    ASSERT_TRUE(voice);
    w.map->RateAppPopupWindow->ButtonCancel_Clicked();
    // One frame more, so that a stop set off by the closing popup would have shown itself.
    w.world.Step();
    EXPECT_EQ(w.world.audio.VoiceState(*voice).state, engine::NullAudioDevice::ClipState::Playing);
    EXPECT_EQ(w.world.audio.VoiceState(*voice).clip, w.map->WinAudioLoop);

    w.map->Close();
    EXPECT_EQ(w.world.audio.VoiceState(*voice).state, engine::NullAudioDevice::ClipState::Stopped)
        << "leaving the map ends it";
}

TEST(MapWindow, RefusesANewParentAndAStationFolderOutOfOrder) {
    MapWorld w;
    // The second argument of Show asks for a new parent, which the map refuses even when it is the
    // menu it was opened from.
    EXPECT_EQ(testing_support::ErrorText([&] { w.map->Show(w.menu, w.menu); }), "ERROR-5482");
    // Puts station 3 at child 1, which makes the order 1, 3, 2.
    w.StationOf(3).GetNode().SetSiblingIndex(1);
    EXPECT_EQ(testing_support::ErrorText([&] { w.map->RefreshAllStations(); }), "ERROR-1068");
    w.StationOf(2).GetNode().SetSiblingIndex(1); // back in order, then a child without a station
    w.map->AllStationFolder->AddChild("Sign");
    EXPECT_EQ(testing_support::ErrorText([&] { w.map->RefreshAllStations(); }), "ERROR-1068");
}

// Resizes one open map to an upright, a tall and a wide screen and measures the buttons afresh
// each time, so a layout that suits only one shape fails. The half unit of tolerance allows for
// rounding.
TEST(MapWindow, TheStationButtonsStandApartOnTheMapInEveryShapeOfScreen) {
    MapWorld w;
    for (const engine::Vec2 screen :
         {engine::Vec2{480, 800}, engine::Vec2{1080, 2400}, engine::Vec2{3840, 2160}}) {
        w.world.scene.SetScreenSize(screen);
        const engine::Rect map = w.map->AllStationFolder->ScreenRect();
        EXPECT_TRUE(map.xMin() >= -0.5f && map.xMax() <= screen.x + 0.5f) << screen.x << " x " << screen.y;
        for (int id = 1; id <= 45; ++id) {
            const engine::Rect a = w.StationOf(id).GetNode().ScreenRect();
            EXPECT_TRUE(a.xMin() >= map.xMin() && a.xMax() <= map.xMax()) << id;
            if (id > 1) {
                const engine::Rect b = w.StationOf(id - 1).GetNode().ScreenRect();
                // Centres more than a button's width apart keep two neighbours from covering each
                // other. Only stations that follow one another are compared, not every pair.
                EXPECT_GT(engine::Distance(a.Center(), b.Center()), a.width)
                    << id << " overlaps the one before";
            }
        }
    }
}

} // namespace
