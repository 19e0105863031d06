// Frame-rate control: what each vote situation asks of the platform, votes running out, and the
// platform being told only what changed.

#include "app/FPSController.h"
#include "app/FPSVoter.h"
#include "app/InputFPSVoter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/AppWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using app::FPSController;
using app::FPSVote;
using Mode = FPSController::ControlFPSMode;

struct Voter : engine::Component {};

struct FPSControllerTest : ::testing::Test {
    testing_support::AppWorld world;
    engine::Node* display = world.canvas->AddChild("Display");
    engine::Image* background = display->AddComponent<engine::Image>();
    engine::Label* text = display->AddChild("Text")->AddComponent<engine::Label>();
    FPSController* controller = world.canvas->AddComponent<FPSController>(world.pacing, background, text);
    Voter* playScreen = world.canvas->AddChild("PlayScreen")->AddComponent<Voter>();
    Voter* scrollView = world.canvas->AddChild("ScrollView")->AddComponent<Voter>();

    FPSControllerTest() { controller->Mode = Mode::AutoVSyncFromVotes; }
    // VSync count and target frame rate after one more frame.
    std::pair<int, int> Asked() {
        world.Step();
        return {world.pacing.VSyncCount(), world.pacing.TargetFrameRate()};
    }
};

TEST_F(FPSControllerTest, TheHighestLiveVoteSetsTheRateAndNobodyVotingGetsTwentyFrames) {
    using P = std::pair<int, int>;
    EXPECT_EQ(Asked(), P(3, 20));
    controller->AddFPSVote(playScreen, FPSVote::Half, FPSController::LONG_TIME_SEC); // battery saver
    EXPECT_EQ(Asked(), P(2, 30));
    controller->AddFPSVote(playScreen, FPSVote::Max, FPSController::LONG_TIME_SEC); // fine animation
    EXPECT_EQ(Asked(), P(1, 60));
    controller->AddFPSVote(scrollView, FPSVote::Third, 10);
    EXPECT_EQ(controller->VoteCount(), 2u) << "Third is what nobody voting gets: not recorded";
    controller->RemoveVotesOf(playScreen);
    EXPECT_EQ(Asked(), P(3, 20));

    // A display slower than MaxFPSUnderRefreshRate always gets every refresh.
    world.pacing.SetDisplayRefreshRate(30);
    EXPECT_EQ(Asked(), P(1, 60));
    controller->AddFPSVote(playScreen, FPSVote::Half, 10);
    EXPECT_EQ(Asked(), P(1, 60));
}

TEST_F(FPSControllerTest, TheOtherModesFollowTheDisplayOrThePlatformsDefault) {
    using P = std::pair<int, int>;
    controller->AddFPSVote(playScreen, FPSVote::Max, 10); // votes play no part in them
    controller->Mode = Mode::UseScreenRefreshRate;
    world.pacing.SetDisplayRefreshRate(24);
    EXPECT_EQ(Asked(), P(0, 25));
    world.pacing.SetDisplayRefreshRate(75);
    EXPECT_EQ(Asked(), P(0, 75));
    controller->Mode = Mode::None;
    EXPECT_EQ(Asked(), P(0, engine::device::FramePacing::DEFAULT_FRAME_RATE));
}

TEST_F(FPSControllerTest, AVoteLastsItsTimeAndAVoterKeepsOneVoteOfAKindTheLaterOne) {
    // A scroll view that stops moving keeps its vote for at most 0.1 s more.
    controller->AddFPSVote(scrollView, FPSVote::Max, 0.1);
    controller->AddFPSVote(scrollView, FPSVote::Max, 0.21); // renewed: one entry, the later expiry
    controller->AddFPSVote(scrollView, FPSVote::Half, 0.05);
    EXPECT_EQ(controller->VoteCount(), 2u);
    int frames = 0;
    while (world.pacing.VSyncCount() != 3 && frames < 100) {
        world.Step();
        ++frames;
    }
    // 60 frames a second: the vote outlives 12 frames (0.2 s) and is dropped in the 13th (0.217 s).
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(controller->VoteCount(), 0u);

    // A voter destroyed with its vote standing loses it.
    controller->AddFPSVote(playScreen, FPSVote::Max, FPSController::LONG_TIME_SEC);
    playScreen->GetNode().Destroy();
    world.Step();
    EXPECT_EQ(world.pacing.VSyncCount(), 3);
}

TEST_F(FPSControllerTest, ThePlatformIsToldOnlyWhatChanged) {
    world.Step();
    // Somebody else changes the platform's values; an unchanged wish does not undo that.
    world.pacing.SetTargetFrameRate(99);
    world.Step();
    EXPECT_EQ(world.pacing.TargetFrameRate(), 99);
    controller->AddFPSVote(playScreen, FPSVote::Max, 10);
    world.Step();
    EXPECT_EQ(world.pacing.TargetFrameRate(), 60);
}

// The frame loop's count of a second (frames built, the share each redrew), shown once a second in
// the colour of the synchronisation: a change of pace changes the text once or twice, not with
// every frame, and the label asks for no frame of its own.
TEST_F(FPSControllerTest, TheLabelShowsTheLastSecondsCountAndChangesAtMostOnceASecond) {
    const auto frames = [&](int count, float seconds, float redrawnShare) {
        int changes = 0;
        for (int i = 0; i < count; ++i) {
            const std::string before = text->Text();
            world.scene.Step(seconds);
            world.pacing.CountFrame(redrawnShare); // as the frame loop does once it has drawn
            changes += text->Text() != before;
        }
        return changes;
    };
    frames(150, 1.0f / 60, 0.125f); // the second measure: the first began before the first frame was counted
    EXPECT_NEAR(controller->CurrentFPS(), 60, 0.5);
    EXPECT_EQ(text->Text(), "fps: 60\nredrawn: 13%");
    EXPECT_EQ(text->GetColor(), FPSController::vSyncColors[3]);
    EXPECT_EQ(world.scene.NextWakeTime(), std::numeric_limits<double>::infinity());

    // Every other frame drew nothing; then frames come at 20 a second.
    for (int i = 0; i < 120; ++i)
        frames(1, 1.0f / 60, i % 2 ? 0.25f : 0);
    EXPECT_EQ(text->Text(), "fps: 60\nredrawn: 13%") << "the mean of a frame";
    EXPECT_LE(frames(60, 1.0f / 20, 0.125f), 2);
    EXPECT_EQ(text->Text(), "fps: 20\nredrawn: 13%");

    text->GetNode().SetActive(false);
    controller->AddFPSVote(playScreen, FPSVote::Max, 10);
    world.Step();
    EXPECT_EQ(text->GetColor(), FPSController::vSyncColors[3]) << "a hidden label is left alone";
}

TEST_F(FPSControllerTest, VotersVoteWhileShownAndTheInputVoterWhileThePlayerTouches) {
    engine::Node* animation = world.canvas->AddChild("Animation");
    animation->AddComponent<app::FPSVoter>(controller, FPSVote::Half);
    EXPECT_EQ(Asked().first, 2);
    animation->SetActive(false);
    EXPECT_EQ(Asked().first, 3);

    world.canvas->AddChild("Input")->AddComponent<app::InputFPSVoter>(controller);
    engine::InputSnapshot touching;
    touching.touches.push_back({0, {10, 10}, {}, engine::TouchPhase::Moved, 1});
    world.Step(touching);
    EXPECT_EQ(Asked().first, 1) << "the touch's vote outlives the frame";
    for (int i = 0; i < 6; ++i)
        world.Step();
    EXPECT_EQ(world.pacing.VSyncCount(), 3);
}

TEST_F(FPSControllerTest, ASecondControllerIsReportedWithItsPlace) {
    world.canvas->AddChild("Another")->AddComponent<FPSController>(world.pacing, nullptr, nullptr);
    EXPECT_EQ(FPSController::ControllerCount(), 2);
    EXPECT_TRUE(
        world.log.Contains(engine::LogLevel::Error,
                           "There is more than one FPSController (2); this one is on Canvas / Another"));
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error,
                                   "ERROR-1001  -  EnsureNotNull(params[0]) = null  in  Canvas / Another"));
}

} // namespace
