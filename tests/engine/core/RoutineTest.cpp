// Routines: waits in game time, nesting, and stopping with their node.

#include "engine/core/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace engine;
using testing_support::LogCapture;

namespace {

// Each routine logs its steps with the frame they ran in, so a test can compare both the order and
// the timing in one list.
class Runner : public Component {
public:
    std::vector<std::string> steps;

    Routine Waits() {
        steps.push_back("begin@" + Frame());
        co_await Wait{0.125};
        steps.push_back("waited@" + Frame());
        co_await NextFrame{};
        steps.push_back("next@" + Frame());
    }
    Routine Outer() {
        steps.push_back("outer@" + Frame());
        co_await Inner();
        steps.push_back("outer-after@" + Frame());
    }
    Routine Inner() {
        co_await NextFrame{};
        steps.push_back("inner@" + Frame());
    }
    // Has no end of its own, which makes it the one to use for testing what stops a routine.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick@" + Frame());
            co_await NextFrame{};
        }
    }
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("ERROR-1760");
    }
    // Takes the inner routine by value, so it lives in this coroutine's own frame until it is
    // moved into the await.
    Routine Awaiting(Routine inner) {
        co_await std::move(inner);
        steps.push_back("not reached");
    }
    Routine HidesItself() {
        co_await NextFrame{};
        // Hiding the node stops the routine only at its next wait: the step below is still logged,
        // and the one after the wait is not.
        GetNode().SetActive(false);
        steps.push_back("hid@" + Frame());
        co_await NextFrame{};
        steps.push_back("not reached");
    }

private:
    std::string Frame() const { return std::to_string(GetTime().frameCount); }
};

struct RoutineTest : ::testing::Test {
    Scene scene;
    Node* node = scene.Root().AddChild("N");
    Runner* runner = node->AddComponent<Runner>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(0.0625f); // exact in binary
    }
};

using Steps = std::vector<std::string>;

TEST_F(RoutineTest, WaitCountsGameTimeFromTheWait) {
    // Starts at frame 1 rather than 0, to show that the wait counts from where it begins.
    Frames(1);
    runner->StartRoutine(runner->Waits());
    Frames(4);
    // The first part runs inside StartRoutine. 0.125 s is two frames of 0.0625, hence frame 3.
    EXPECT_EQ(runner->steps, (Steps{"begin@1", "waited@3", "next@4"}));
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInlineToItsEnd) {
    runner->StartRoutine(runner->Outer());
    Frames(2);
    // The outer routine goes on in the same frame in which the inner one ends; awaiting costs no
    // extra frame.
    EXPECT_EQ(runner->steps, (Steps{"outer@0", "inner@1", "outer-after@1"}));
}

TEST_F(RoutineTest, HidingOrDestroyingTheNodeStopsItsRoutines) {
    runner->StartRoutine(runner->Forever());
    Frames(1);
    node->SetActive(false);
    Frames(1);
    node->SetActive(true);
    Frames(1); // stopped routines stay stopped
    EXPECT_EQ(runner->steps, (Steps{"tick@0", "tick@1"}));

    LogCapture log;
    node->SetActive(false);
    // On a hidden node nothing starts: the id is 0 and one line is logged.
    EXPECT_EQ(runner->StartRoutine(runner->Forever()), 0u);
    EXPECT_EQ(log.lines.size(), 1u);

    node->SetActive(true);
    runner->StartRoutine(runner->Forever());
    // A Ref can be asked after the node is gone, where the plain pointer must not be used.
    Ref<Runner> ref = runner;
    node->Destroy();
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, ARoutineMayHideItsOwnNode) {
    runner->StartRoutine(runner->HidesItself());
    Frames(3);
    EXPECT_EQ(runner->steps, (Steps{"hid@1"}));
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AFailureEndsTheRoutineAndThoseAwaitingIt) {
    LogCapture log;
    // The exception leaves Failing in frame 1 and passes through Awaiting, which therefore never
    // logs its step.
    runner->StartRoutine(runner->Awaiting(runner->Failing()));
    runner->StartRoutine(runner->Forever());
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR-1760"));
    EXPECT_EQ(runner->steps, (Steps{"tick@0", "tick@1", "tick@2"}));
    // The one left is Forever, started beside them and untouched by the failure.
    EXPECT_EQ(runner->RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    const RoutineId first = runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Waits());
    // Its first tick was already logged by StartRoutine, so stopping it before any frame still
    // leaves "tick@0".
    runner->StopRoutine(first);
    Frames(3);
    EXPECT_EQ(runner->steps, (Steps{"tick@0", "begin@0", "waited@2", "next@3"}));
}

} // namespace

TEST_F(RoutineTest, TheSceneWakesForTheEarliestWaitOrRequestOfAShownNode) {
    // Lower than any game time, so a wait for the next frame always comes out earliest.
    constexpr double NEXT_FRAME = std::numeric_limits<double>::lowest();
    constexpr double NOTHING = std::numeric_limits<double>::infinity();
    EXPECT_EQ(scene.NextWakeTime(), NOTHING);
    runner->StartRoutine(runner->Waits());
    EXPECT_EQ(scene.NextWakeTime(), 0.125);

    Node* other = scene.Root().AddChild("Other");
    auto* outer = other->AddComponent<Runner>();
    // Outer waits on Inner, so Inner's wait has to count for the whole chain.
    outer->StartRoutine(outer->Outer()); // its child waits for the next frame
    EXPECT_EQ(scene.NextWakeTime(), NEXT_FRAME);
    other->SetActive(false); // and stops with its node
    EXPECT_EQ(scene.NextWakeTime(), 0.125);

    scene.RequestFrameAt(0.1);
    scene.RequestFrameAt(0.5); // the earliest request counts
    EXPECT_EQ(scene.NextWakeTime(), 0.1);
    // Game time is now 0.0625 and neither requested time has come, yet both requests are gone.
    // What remains is the routine's own wait.
    Frames(1); // requests are a frame's own
    EXPECT_EQ(scene.NextWakeTime(), 0.125);
    Frames(1); // waited: now the routine waits for the next frame, then ends
    EXPECT_EQ(scene.NextWakeTime(), NEXT_FRAME);
    Frames(1);
    EXPECT_EQ(scene.NextWakeTime(), NOTHING);
}
