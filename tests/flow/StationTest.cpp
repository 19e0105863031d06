/*
 * Checks how a map button shows its station as completed, next or locked, how the next one's glow
 * pulses, and how a station rates its difficulty and reports clicks. The fixture builds seven
 * buttons in a bare scene, and RefreshAll puts them into a given state of progress before a test
 * reads their images and labels. That progress lives in the global settings, so the fixture saves
 * it first and puts it back at the end. Fields changed by a test reach the button through a
 * refresh, so they have to be set before it.
 */
#include "flow/Station.h"
#include "flow/StationList.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "persistence/Settings.h"
#include "support/Contrast.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace flow;
using pieces::PipeAssemblyPools;

namespace {

// A map of stations 1..7 with their button parts, as the map builds them.
struct StationTest : ::testing::Test {
    // Declared ahead of the scene, and so constructed before it, to be listening by the time the
    // buttons are built.
    testing_support::LogCapture log; // a station with its parts logs nothing
    engine::Scene scene;
    // Station n is at index n - 1, so stations[4] is station 5. The pointers are borrowed from
    // components on the scene's nodes.
    std::vector<Station*> stations;
    int savedProgress = persistence::Settings::The().StationID;

    void SetUp() override {
        for (int id = 1; id <= 7; ++id) {
            engine::Node* button = scene.Root().AddChild("Station");
            const auto part = [&](const char* name) { return button->AddChild(name); };
            auto* glow = part("Glow")->AddComponent<engine::Image>();
            auto* front = part("Front")->AddComponent<engine::Image>();
            auto* text = part("Text")->AddComponent<engine::Label>();
            auto* frame = part("Frame")->AddComponent<engine::Image>();
            auto* station = button->AddComponentWith<Station>([&](Station& s) {
                s.Glow = glow;
                s.FrontImage = front;
                s.Text = text;
                s.Frame = frame;
            });
            station->ID = id;
            // The tests look for these two values again: the next station's number takes the
            // colour, and the front images show the picture.
            station->WaterColor = {0.2f, 0.4f, 1, 1};
            station->ThumbnailSprite = "pictures/thumb.svg";
            stations.push_back(station);
        }
    }
    void TearDown() override {
        // The settings object is shared by the whole process, so a changed progress would leak
        // into later tests.
        persistence::Settings::The().StationID = savedProgress;
        EXPECT_TRUE(log.lines.empty());
    }

    // RefreshAll(4) makes stations 1 to 4 completed, 5 the next one, and 6 and 7 locked.
    void RefreshAll(int progress) {
        persistence::Settings::The().StationID = progress;
        for (Station* s : stations) {
            s->SetIsCompleted(s->ID <= progress);
            // Needed besides SetIsCompleted, which does not refresh when its value is unchanged.
            // Going from progress 4 to 5, station 6 stays uncompleted but turns from locked to
            // next.
            s->Refresh();
        }
    }
};

TEST_F(StationTest, ButtonsShowProgress) {
    RefreshAll(4);
    for (Station* s : stations) {
        SCOPED_TRACE(s->ID);
        const bool completed = s->ID <= 4;
        EXPECT_EQ(s->Glow->GetNode().ActiveSelf(), !completed);
        EXPECT_EQ(s->FrontImage->Grayscale(), !completed);
        EXPECT_EQ(s->Frame->Grayscale(), s->ID > 5) << "golden on every station that can be played";
        EXPECT_EQ(s->FrontImage->Sprite(), "pictures/thumb.svg");
        EXPECT_EQ(s->Text->GetNode().ActiveSelf(), !completed);
    }
    EXPECT_EQ(stations[4]->Text->Text(), "5");
    EXPECT_EQ(stations[4]->Text->GetColor(), (engine::Color{0.2f, 0.4f, 1, 1}));
    // Only the next station's picture is tinted, to set off the number on it. A locked one keeps
    // white, which leaves the picture's own shades as they are.
    EXPECT_EQ(stations[4]->FrontImage->GetColor(), Station::PICTURE_UNDER_NUMBER);
    EXPECT_EQ(stations[5]->FrontImage->GetColor(), engine::Color::White());
    EXPECT_EQ(stations[5]->Text->Text(), Station::LOCKED_SIGN);
    EXPECT_EQ(stations[6]->Text->GetColor(), (engine::Color{1, 1, 1, 0.75f}));

    // Going back to no progress checks that completed buttons can change back, and that station 1
    // becomes the next one with no completed station before it.
    RefreshAll(0);
    EXPECT_EQ(stations[0]->Text->Text(), "1");
    EXPECT_EQ(stations[1]->Text->Text(), Station::LOCKED_SIGN);
}

// The next station's number, in its water colour, over the whitest point of its darkened gray
// picture: readable for every station of the list.
TEST_F(StationTest, TheNextStationsNumberStandsOutFromItsPictureInEveryWaterColour) {
    const auto list = LoadStationList(std::string(ZARNELO_ASSETS_DIR) + "/stations.xml");
    ASSERT_FALSE(list.empty());
    // At progress 0 station 1 is the next one, so this one button can try the water colours of the
    // whole list in turn.
    Station& next = *stations[0];
    for (const pieces::StationParameters& parameters : list) {
        SCOPED_TRACE(parameters.ID);
        next.WaterColor = parameters.WaterColor;
        RefreshAll(0);
        // A tint multiplies the pixel, and white is 1 in each channel, so the brightest result
        // possible is the tint itself.
        const engine::Color whitest = next.FrontImage->GetColor(); // a white pixel of the picture, tinted
        const engine::Color number = testing_support::Over(next.Text->GetColor(), whitest);
        EXPECT_GE(testing_support::Contrast(number, whitest), 4.5);
    }
}

TEST_F(StationTest, OnlyTheNextStationsGlowBreathesAndWakesTheMapAFewTimesASecond) {
    RefreshAll(4);
    constexpr float FRAME = 1.0f / 60;
    float low = 1, high = 0;
    int changes = 0;
    float last = stations[4]->Glow->GetColor().a;
    for (int frame = 0; frame < 3 * 60; ++frame) { // three seconds, more than a period
        scene.Step(FRAME);
        const float alpha = stations[4]->Glow->GetColor().a;
        // The exact comparison is intended: between two pulse steps the alpha must not move at
        // all, and a changed frame adds 1.
        changes += alpha != last;
        last = alpha;
        low = std::min(low, alpha);
        high = std::max(high, alpha);
        // The scene must ask to be woken within one pulse step, or the glow would stall while
        // nothing else moves. The small extra allows for rounding.
        ASSERT_LE(scene.NextWakeTime(), scene.GetTime().time + 1 / Station::GLOW_PULSE_STEPS_PER_SEC + 1e-6)
            << "a still map still wakes for the next step";
        for (const size_t other : {0u, 5u, 6u})
            ASSERT_EQ(stations[other]->Glow->GetColor().a, 1) << "only the next one breathes";
    }
    // The pulse moves in steps and may not land exactly on its ends, hence the tolerance.
    EXPECT_NEAR(low, Station::GLOW_PULSE_LOW, 0.02f);
    EXPECT_NEAR(high, Station::GLOW_PULSE_HIGH, 0.02f);
    EXPECT_LE(changes, 3 * Station::GLOW_PULSE_STEPS_PER_SEC + 1) << "a few changes a second, not 60";

    RefreshAll(5); // station 5 done: its glow goes, station 6's breathes from full
    EXPECT_FALSE(stations[4]->Glow->GetNode().ActiveSelf());
    EXPECT_EQ(stations[5]->Glow->GetColor().a, 1);
}

TEST_F(StationTest, DifficultyIsRatedInSinglePrecisionAndNamesTheNode) {
    Station& s = *stations[0];
    s.PictureSize = {5, 4};
    s.BrickCount = 3;
    s.PipeAssemblyPool = PipeAssemblyPools::Medium1;
    s.CoinCount = 3;
    s.MaxTimeLeftSec = 20;
    s.CellBonusQueue = pieces::CellBonusQueues::Level2;
    s.IsMiniShopOpen = true;
    // 20 picture cells, 3 bricks, 0.75 for the coins and 1000 / 20^2 = 2.5 for the time make
    // 26.25. The pool and the bonus queue bring the other 6, and the fraction is dropped.
    EXPECT_EQ(s.ComputeDifficulty(), 32); // 32.25
    s.IsMiniShopOpen = false;
    EXPECT_EQ(s.ComputeDifficulty(), 37);
    s.Refresh();
    EXPECT_EQ(s.GetNode().Name(), "Station #1 (Diffi=37 P=20 B=3 C=3 T=20 A=Medium1)");
    s.MaxTimeLeftSec = 0;
    // The time term divides by the time squared, so no time at all has no finite rating and gets
    // the largest int.
    EXPECT_EQ(s.ComputeDifficulty(), INT_MAX);
    // 25 cells + 5 bricks + 2 (Novice3) + 0.75 (3 coins) + 1000 / 64.55^2 (0.2400) = 32.99: 32
    s.PictureSize = {5, 5};
    s.BrickCount = 5;
    s.PipeAssemblyPool = PipeAssemblyPools::Novice3;
    s.MaxTimeLeftSec = 64.55f;
    s.CellBonusQueue = pieces::CellBonusQueues::None;
    s.IsMiniShopOpen = true;
    // The coins are still the 3 set above. Cutting off the fraction gives 32 where rounding would
    // give 33.
    EXPECT_EQ(s.ComputeDifficulty(), 32);
}

TEST_F(StationTest, SettingTheSameCompletionDoesNotRefreshAndClicksAreRaised) {
    Station& s = *stations[2];
    s.Refresh();
    const std::string name = s.GetNode().Name();
    // The node's name contains the brick count, so a refresh after this line would show up as B=9.
    s.BrickCount = 9;
    s.SetIsCompleted(false); // unchanged: no refresh, the old name stays
    EXPECT_EQ(s.GetNode().Name(), name);
    int clicked = 0;
    engine::Subscription sub = s.OnClicked.Add([&](Station& st) { clicked = st.ID; });
    // The handler is called directly, so this covers raising the event and not finding the button
    // under a pointer.
    s.OnPointerClick({});
    EXPECT_EQ(clicked, 3);
}

} // namespace
