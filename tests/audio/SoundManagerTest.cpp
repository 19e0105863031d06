// The sound manager's pool on the null device: sharing by pan and pitch, growth up to the limit,
// dedicated sounds by clip, switching idle sources off, mute and the single instance.

#include "audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>

using namespace audio;
using engine::AudioClip;
using engine::LogLevel;
using engine::NullAudioDevice;
using Kind = NullAudioDevice::EventKind;

namespace {

// One sample per millisecond: Click has 100 samples for 0.1 s, Water 2000 for 2 s.
AudioClip MakeClip(std::string name, double seconds) {
    return AudioClip(std::move(name), std::vector<float>(static_cast<size_t>(seconds * 1000), 0.25f), 1000);
}

struct SoundManagerTest : ::testing::Test {
    NullAudioDevice device;
    testing_support::LogCapture log;
    // Clips outlive the sources that hold them.
    AudioClip click = MakeClip("Click", 0.1);
    AudioClip water = MakeClip("Water", 2);
    AudioClip score = MakeClip("Score", 1);
    // A deque, because growing it at the end leaves the addresses of its elements valid, and
    // sources hold pointers to these clips.
    std::deque<AudioClip> loops;
    engine::Scene scene;
    engine::Node* managerNode = scene.Root().AddChild("Sounds");
    // The first source of the pool. It sits under the manager's node and so is destroyed together
    // with it.
    AudioSource* first = managerNode->AddChild("Template")->AddComponent<AudioSource>(device);
    SoundManager* sounds = managerNode->AddComponent<SoundManager>(first);

    size_t PoolSize() const { return sounds->AudioSources().size(); }
    // The index follows the order in which sources joined the pool; at() throws if the pool is
    // smaller than a test expects.
    AudioSource& Source(size_t index) const { return *sounds->AudioSources().at(index); }
    bool SwitchedOn(size_t index) const { return Source(index).GetNode().ActiveSelf(); }
    void Run(double seconds) {
        // Steps of 0.01 s, so that a test can pause a sound just after its start. The margin keeps
        // rounding in the sum from adding a step.
        for (double t = 0; t < seconds - 1e-9; t += 0.01)
            scene.Step(0.01f);
    }
};

TEST_F(SoundManagerTest, RegistersItselfAndASecondInstanceFails) {
    EXPECT_EQ(SoundManager::The.Get(), sounds);
    // The manager renames the template it was given, whatever its name was.
    EXPECT_EQ(first->GetNode().Name(), "AudioSource #00");
    scene.Root().AddChild("Again")->AddComponent<SoundManager>(first);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR-1050"));
    EXPECT_EQ(SoundManager::The.Get(), sounds);

    // Takes the template along, so neither `first` nor `sounds` may be used below this line. The
    // instance is cleared at once, without a step of the scene.
    managerNode->Destroy();
    EXPECT_FALSE(SoundManager::The);
    // With the place free again, a new manager registers even though its missing template is
    // reported as an error.
    scene.Root().AddChild("Fresh")->AddComponent<SoundManager>(nullptr);
    EXPECT_TRUE(SoundManager::The);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR-1001  -  EnsureNotNull(params[0]) = null  in  Fresh"));
}

TEST_F(SoundManagerTest, TenClicksWithTheSamePanAndPitchShareOneSource) {
    for (int i = 0; i < 10; ++i)
        sounds->Play(&click, 0.5f);
    // One-shots overlap on one source, so ten of them need no growth of the pool.
    EXPECT_EQ(PoolSize(), 1u);
    ASSERT_EQ(device.Events().size(), 10u);
    for (const NullAudioDevice::Event& event : device.Events()) {
        EXPECT_EQ(event.kind, Kind::OneShot);
        EXPECT_EQ(event.clip, "Click");
        EXPECT_EQ(event.volume, 0.5f);
    }
    EXPECT_TRUE(first->IsPlaying());
}

TEST_F(SoundManagerTest, AnotherPitchOrPanTakesANewSourceThatIsSwitchedOffOnceIdle) {
    sounds->Play(&click);
    sounds->Play(&click, 1, 0, 1.2f);
    // Off by 0.0005 from the pitch above, so it joins that source: four requests end up on three
    // sources.
    sounds->Play(&click, 1, 0, 1.2005f); // close enough to share
    sounds->Play(&click, 1, 0.5f);
    ASSERT_EQ(PoolSize(), 3u);
    // The number in the name is the pool's size after the addition, one more than the index; only
    // the template has #00.
    EXPECT_EQ(Source(1).GetNode().Name(), "AudioSource #02");
    EXPECT_EQ(Source(2).GetNode().Name(), "AudioSource #03");
    EXPECT_EQ(Source(1).GetNode().Parent(), managerNode);
    EXPECT_EQ(Source(1).Pitch(), 1.2f);
    EXPECT_EQ(Source(2).PanStereo(), 0.5f);
    EXPECT_TRUE(SwitchedOn(1) && SwitchedOn(2));

    // Twice the length of the click, so all three sources have ended by now.
    Run(0.2);
    EXPECT_FALSE(Source(1).IsPlaying());
    EXPECT_TRUE(SwitchedOn(1)); // idle sources go off after the next one-shot, not by themselves
    sounds->Play(&click);
    EXPECT_TRUE(SwitchedOn(0));
    EXPECT_FALSE(SwitchedOn(1) || SwitchedOn(2));

    // The switched-off source serves again at its pitch, and the pool stays as it is.
    sounds->Play(&click, 1, 0, 1.2f);
    EXPECT_TRUE(SwitchedOn(1));
    EXPECT_EQ(PoolSize(), 3u);
}

TEST_F(SoundManagerTest, AFullPoolDropsTheSoundWithTheErrorAndChangesNothing) {
    // Six loops for a pool of at most five: the last one is there to be refused.
    for (int i = 0; i < 6; ++i)
        loops.emplace_back("Loop" + std::to_string(i), std::vector<float>(1000, 0.25f), 1000);
    // A source that loops cannot be shared, so each request takes another one and the fifth fills
    // the pool.
    for (int i = 0; i < 5; ++i)
        sounds->PlayDedicated(&loops[static_cast<size_t>(i)], 1, true);
    EXPECT_EQ(PoolSize(), 5u);
    const size_t events = device.Events().size();

    sounds->PlayDedicated(&loops[5], 1, true);
    // No source has this pitch, and the pool may not grow to provide one.
    sounds->Play(&click, 1, 0, 1.3f);
    sounds->Play(&click); // every source loops: nothing to mix onto
    EXPECT_EQ(PoolSize(), 5u);
    // No new event means that nothing was started, stopped or replaced to make room.
    EXPECT_EQ(device.Events().size(), events);
    // One message for each of the three refused requests, in the order of the calls.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, "PlayDedicated(Loop5): No Free AudioSources.");
    EXPECT_EQ(log.lines[1].text, "No Free AudioSources.");
    EXPECT_EQ(log.lines[2].level, LogLevel::Error);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Source(i).Clip(), &loops[i]);
}

TEST_F(SoundManagerTest, APausedLoopResumesWhereItStoppedUnlessPausedAtItsStart) {
    // Only a looping sound keeps its place through the next switching off of idle sources.
    struct Case {
        // Pausing after 0.01 s counts as being at the start: that loop is switched off like any
        // idle source and begins again at 0. After 0.5 s the loop keeps its node active and its
        // place. A sound that does not loop loses both, however far it got.
        bool loop;
        double playFor;
        bool keepsItsNode;
        double resumesAt;
    } cases[] = {{true, 0.5, true, 0.5}, {true, 0.01, false, 0}, {false, 0.5, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << ", paused after " << c.playFor << " s");
        sounds->Play(&click); // the template serves one-shots, the water gets a source of its own
        sounds->PlayDedicated(&water, 0.7f, c.loop);
        // Holds for every round: StopAllExcept below frees the sources, and the next click takes
        // the template again before the water asks for one.
        AudioSource& waterSource = Source(1);
        ASSERT_EQ(waterSource.Clip(), &water);
        Run(c.playFor);
        sounds->PauseDedicated(&water);
        EXPECT_FALSE(waterSource.IsPlaying());
        sounds->Play(&click); // switches idle sources off
        EXPECT_EQ(waterSource.GetNode().ActiveSelf(), c.keepsItsNode);

        // Also brings back a source whose node was switched off, with the volume it was given at
        // the start.
        sounds->ResumeDedicated(&water);
        EXPECT_TRUE(waterSource.GetNode().ActiveSelf());
        EXPECT_TRUE(waterSource.IsPlaying());
        EXPECT_NEAR(waterSource.PlaybackPosition(), c.resumesAt, 1e-4);
        EXPECT_EQ(waterSource.Volume(), 0.7f);
        // Without a list there is no exception, so everything stops and the next case starts with
        // free sources.
        sounds->StopAllExcept();
    }
}

TEST_F(SoundManagerTest, AOneShotNeverTakesTheSourceOfAPausedLoop) {
    sounds->PlayDedicated(&water, 1, true); // on the template
    Run(0.5);
    sounds->PauseDedicated(&water); // the pause menu opens...
    sounds->Play(&click);           // ...and its button clicks
    // The template is silent but still reserved for the water, so the click has to open a second
    // source.
    EXPECT_EQ(PoolSize(), 2u);
    EXPECT_EQ(Source(0).Clip(), &water);
    sounds->ResumeDedicated(&water);
    EXPECT_TRUE(Source(0).IsPlaying());
    EXPECT_NEAR(Source(0).PlaybackPosition(), 0.5, 1e-4);
}

TEST_F(SoundManagerTest, DedicatedSoundsAreFoundByTheirClip) {
    sounds->PlayDedicated(&water, 1, true);
    // The same clip again does not replace the first: two sources now hold the water.
    sounds->PlayDedicated(&water, 1, true, -0.5f);
    sounds->PlayDedicated(&score, 1, true);
    sounds->Play(&click);
    // Two for the water, one for the score and one for the click, as a one-shot cannot mix onto a
    // looping source.
    ASSERT_EQ(PoolSize(), 4u);

    // Changes just the first source with this clip; the second keeps volume 1 and pan -0.5.
    // StopDedicated below reaches both.
    sounds->ModifyDedicated(&water, 0.25f, {}, 1.5f);
    EXPECT_EQ(Source(0).Volume(), 0.25f);
    EXPECT_EQ(Source(0).Pitch(), 1.5f);
    EXPECT_EQ(Source(1).Volume(), 1);
    EXPECT_EQ(Source(1).PanStereo(), -0.5f);

    const std::vector<const AudioClip*> keepWater{&water};
    // The exception goes by clip, so both water sources play on, while the one-shot's source is
    // paused along with the score.
    sounds->PauseAllExcept(keepWater);
    EXPECT_TRUE(Source(0).IsPlaying() && Source(1).IsPlaying());
    EXPECT_TRUE(Source(2).IsPaused() && Source(3).IsPaused());
    sounds->ResumeAllExcept(keepWater);
    // No time passes in this test, so the click has not ended and can be resumed.
    EXPECT_TRUE(Source(2).IsPlaying() && Source(3).IsPlaying());

    sounds->StopAllExcept(keepWater);
    EXPECT_FALSE(Source(2).IsPlaying() || Source(3).IsPlaying());
    // Stopping also switches the nodes off at once, without waiting for the next one-shot.
    EXPECT_FALSE(Source(2).GetNode().ActiveSelf() || Source(3).GetNode().ActiveSelf());
    EXPECT_TRUE(Source(0).IsPlaying() && Source(1).IsPlaying());
    sounds->StopDedicated(&water);
    EXPECT_FALSE(Source(0).IsPlaying() || Source(1).IsPlaying());
}

TEST_F(SoundManagerTest, MutedOrSwitchedOffItIgnoresRequestsAndStartsNothingLater) {
    sounds->PlayDedicated(&water, 1, true);
    // Stops what is playing, which gives the single Stop event counted below.
    sounds->SetIsOn(false);
    EXPECT_FALSE(first->IsPlaying());
    sounds->Play(&click);
    sounds->PlayDedicated(&water, 1, true);
    // Switching on again neither restarts the stopped loop nor makes up for the requests ignored
    // meanwhile.
    sounds->SetIsOn(true);

    // So close to 0 that it counts as muted; the requests are dropped instead of being started
    // inaudibly.
    device.SetMasterVolume(0.0009f);
    sounds->Play(&click);
    sounds->PlayDedicated(&water, 1, true);
    sounds->Play(nullptr);
    device.SetMasterVolume(1);
    // Audible again, so here it is the null clip itself that is ignored.
    sounds->Play(nullptr);
    sounds->PlayDedicated(nullptr);
    Run(0.1);

    ASSERT_EQ(device.Events().size(), 2u); // the first start and the stop
    EXPECT_EQ(device.Events()[1].kind, Kind::Stop);
    EXPECT_EQ(PoolSize(), 1u);
    // Neither dropped requests nor null clips are reported.
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
