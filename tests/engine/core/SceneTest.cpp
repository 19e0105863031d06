// The engine's lifecycle rules: callbacks and their order, destroy during a frame, refs after
// destroy, failures that stay inside their callback.

#include "engine/core/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::LogCapture;

namespace {

// Drives a Scene frame by frame and compares the callbacks its components receive with an exact
// expected sequence. Recorder components append tagged lines to this shared journal, which the
// fixture empties before a test, so a test changes the tree or calls Step and then reads what was
// written. A hook in Recorder's Update lets a test act from inside a running frame. Refs, frame
// time, component lookup and events are checked through their results instead, and the tests
// outside the fixture build a Scene of their own where they need one.
std::vector<std::string> journal;

// An entry is the tag, a dot and the callback's name, such as "a.Awake", so several recorders can
// share one journal and still be told apart.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag_) : tag(std::move(tag_)) {}
    // Called after the Update entry is written, so whatever the hook sets off is journaled behind
    // it; an empty function is skipped.
    std::function<void()> onUpdate;

protected:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override {
        journal.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }

private:
    std::string tag;
};

class SceneTest : public ::testing::Test {
protected:
    // The journal outlives the fixture: without this, entries of an earlier test would stand in
    // front of the expected ones.
    void SetUp() override { journal.clear(); }
    Scene scene;
};

using Journal = std::vector<std::string>;

TEST_F(SceneTest, CallbacksComeInLifecycleOrder) {
    Node* a = scene.Root().AddChild("A");
    a->AddComponent<Recorder>("a");
    // Both callbacks arrive inside AddComponent, before any Step; Start waits for the first frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    scene.Step(0.1f);
    scene.Step(0.1f);
    a->SetActive(false);
    scene.Step(0.1f); // hidden: no update
    a->SetActive(true);
    // The node is active again here, so its destruction gives OnDisable before OnDestroy, and both
    // come without another Step.
    a->Destroy();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.OnDisable",
                                "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, HidingAParentDisablesTheWholeSubtreeButKeepsChildrenActiveSelf) {
    Node* parent = scene.Root().AddChild("P");
    Node* child = parent->AddChild("C");
    child->AddComponent<Recorder>("c");
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Node* late = parent->AddChild("Late"); // made under a hidden parent: awake, but not enabled
    late->AddComponent<Recorder>("late");
    parent->SetActive(true);
    // Hiding and showing brings no second Awake for c, and late gets its first OnEnable when the
    // parent is shown, after c because it was added after it. No Step was taken, so there is no
    // Start either.
    EXPECT_EQ(journal,
              (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "late.Awake", "c.OnEnable", "late.OnEnable"}));
}

TEST_F(SceneTest, DestroyDuringUpdateDetachesAtOnceAndSkipsTheDestroyed) {
    Node* first = scene.Root().AddChild("First");
    Node* second = scene.Root().AddChild("Second");
    auto* killer = first->AddComponent<Recorder>("first");
    auto* victim = second->AddComponent<Recorder>("second");
    // This frame uses up both Start calls, so after the clear the journal holds just what the
    // second frame does.
    scene.Step(0.1f);
    journal.clear();

    // The refs are taken while both targets still live; they must read empty inside the very
    // callback that destroys the node, not first at the end of the frame.
    Ref<Node> secondRef = second;
    Ref<Recorder> victimRef = victim;
    killer->onUpdate = [&] {
        second->Destroy();
        EXPECT_FALSE(secondRef);
        EXPECT_FALSE(victimRef);
        EXPECT_EQ(scene.Root().ChildCount(), 1u);
        first->Destroy(); // destroying the node whose update is running is safe too
    };
    scene.Step(0.1f);
    // There is no "second.Update": second was still due in this frame when first destroyed it, and
    // a destroyed component is passed over.
    EXPECT_EQ(journal, (Journal{"first.Update", "second.OnDisable", "second.OnDestroy", "first.OnDisable",
                                "first.OnDestroy"}));
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
    // Using a Ref whose target is gone ends in an exception, where a raw pointer would dangle.
    EXPECT_THROW(victimRef->GetNode(), std::logic_error);
}

TEST_F(SceneTest, NodesMadeDuringAFrameJoinTheNextOne) {
    Node* maker = scene.Root().AddChild("Maker");
    auto* recorder = maker->AddComponent<Recorder>("maker");
    recorder->onUpdate = [&] {
        recorder->onUpdate = nullptr;
        scene.Root().AddChild("New")->AddComponent<Recorder>("new");
    };
    scene.Step(0.1f);
    scene.Step(0.1f);
    // The new component awakes in the middle of maker's update but gets neither Start nor Update
    // in that frame. In the next one the waiting Start runs ahead of the updates, so "new.Start"
    // stands before "maker.Update" although maker comes first in the tree.
    EXPECT_EQ(journal, (Journal{"maker.Awake", "maker.OnEnable", "maker.Start", "maker.Update", "new.Awake",
                                "new.OnEnable", "new.Start", "maker.Update", "new.Update"}));
}

TEST_F(SceneTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Node* a = scene.Root().AddChild("A");
    // The exception leaves Update after its entry was written, and b on the same node must still
    // get its turn.
    a->AddComponent<Recorder>("a")->onUpdate = [] { throw std::runtime_error("ERROR-4925"); };
    a->AddComponent<Recorder>("b");
    scene.Step(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR-4925"));
    EXPECT_EQ(journal.back(), "b.Update");
}

TEST_F(SceneTest, FrameTimeIsClampedAndAccumulated) {
    scene.Step(0.05f);
    scene.Step(3.0f); // a stall
    scene.Step(-1.0f);
    EXPECT_EQ(scene.GetTime().frameCount, 3);
    EXPECT_FLOAT_EQ(scene.GetTime().deltaTime, 0.0f);
    // Steps are held between 0 and 0.1 s: 0.05 + 0.1 (from 3.0) + 0 (from -1.0) = 0.15. All three
    // calls still count as frames, and deltaTime is that of the last one.
    EXPECT_NEAR(scene.GetTime().time, 0.15, 1e-6);
}

TEST_F(SceneTest, RefsOfASubtreeReadEmptyAndComponentDestroyKeepsTheNode) {
    Node* parent = scene.Root().AddChild("P");
    Node* child = parent->AddChild("C");
    auto* recorder = child->AddComponent<Recorder>("c");
    Ref<Node> childRef = child;
    // The converted Ref follows the same object as the one it was made from, so it empties
    // together with the recorder.
    Ref<Component> asComponent = Ref<Recorder>(recorder);

    recorder->Destroy();
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(child->ComponentCount(), 0u);

    // Only the parent is destroyed by name; the ref to its child must empty as well.
    parent->Destroy();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Ref<Node>(nullptr), Ref<Node>());
}

// Looks for a Recorder beside it while its node is torn down, after the components before it.
class Probe : public Component {
public:
    // Compared by address. Null means that the lookup found nothing or that OnDestroy has not run.
    const Recorder* found = nullptr;

protected:
    void OnDestroy() override { found = GetNode().GetComponent<Recorder>(); }
};

// GetComponent keeps its answers between calls: they follow adds and removals, and a component
// already torn down is not given out.
TEST_F(SceneTest, GetComponentAnswersWhatTheNodeHoldsNow) {
    Node* node = scene.Root().AddChild("N");
    // Asking before anything is added means a remembered "none" would make the next check fail.
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    auto* first = node->AddComponent<Recorder>("a");
    EXPECT_EQ(node->GetComponent<Recorder>(), first);
    EXPECT_EQ(node->GetComponent<Component>(), first) << "found by a base kind";
    auto* second = node->AddComponent<Recorder>("b");
    EXPECT_EQ(node->GetComponent<Recorder>(), first) << "the first of its kind";
    first->Destroy();
    EXPECT_EQ(node->GetComponent<Recorder>(), second);

    // Torn down in order: when the probe looks, the recorder before it is gone, the one after not.
    Node* other = scene.Root().AddChild("O");
    auto* gone = other->AddComponent<Recorder>("c");
    auto* probe = other->AddComponent<Probe>();
    auto* last = other->AddComponent<Recorder>("d");
    EXPECT_EQ(other->GetComponent<Recorder>(), gone);
    other->Destroy(); // the memory stays until the end of the frame
    EXPECT_EQ(probe->found, last);
}

TEST(Event, HandlersRunInOrderAndSurviveFailuresRemovalsAndOwners) {
    LogCapture log;
    Scene scene;
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled once the
    // second handler exists.
    Subscription second;
    Subscription first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Invoke(1) reaches this before the second handler's turn, so "second" does not appear in
        // calls. Invoke(2) resets an already empty subscription, which does nothing.
        second.Reset(); // removing another handler while the event runs
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    Subscription failing = event.Add([](int) { throw std::runtime_error("ERROR-8375"); });
    Node* owner = scene.Root().AddChild("Owner");
    // No Subscription is kept here: the handler lasts as long as its owner node, so Invoke(2),
    // after the owner's destruction, no longer calls it.
    event.Add(owner, [&](int) { calls.push_back("owned"); });

    event.Invoke(1);
    owner->Destroy();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "owned", "first 2"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR-8375"));
    // Four handlers were added; second was reset and the owned one went with its node, which
    // leaves first and the failing one. Throwing does not remove a handler.
    EXPECT_EQ(event.HandlerCount(), 2u);

    {
        // The end of the block destroys the subscription and so removes the handler before
        // Invoke(3).
        Subscription scoped = event.Add([&](int) { calls.push_back("scoped"); });
    }
    event.Invoke(3);
    EXPECT_EQ(calls.back(), "first 3");
}

TEST(Event, ASubscriptionMayOutliveItsEvent) {
    Subscription subscription;
    {
        Event<> event;
        subscription = event.Add([] {});
    }
    subscription.Reset(); // must not touch the freed event
}

} // namespace

namespace {
// Notes during Awake whether partner was already set; a look at the field afterwards could not
// tell when it was filled.
struct NeedsAPartner : engine::Component {
    engine::Ref<engine::Node> partner;
    bool hadPartnerWhenAwake = false;
    void Awake() override { hadPartnerWhenAwake = static_cast<bool>(partner); }
};

TEST(Scene, AComponentCanBeGivenItsReferencesBeforeItAwakes) {
    engine::Scene scene;
    engine::Node* partner = scene.Root().AddChild("Partner");
    // The function runs on the new component before its Awake. With plain AddComponent, Awake is
    // over by the time the pointer is returned, so a partner set then would come too late.
    auto* c = scene.Root().AddChild("N")->AddComponentWith<NeedsAPartner>(
        [&](NeedsAPartner& n) { n.partner = partner; });
    EXPECT_TRUE(c->hadPartnerWhenAwake);
}
} // namespace
