// AudioSource on the null device: time, pitch, loops, pause and resume, one-shots, switching off.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;
using Kind = NullAudioDevice::EventKind;

namespace {

struct AudioSourceTest : ::testing::Test {
    NullAudioDevice device; // outlives the scene and its sources
    Scene scene;
    AudioClip second{"Second", std::vector<float>(1000, 0.5f), 1000}; // 1 s
    AudioClip blip{"Blip", std::vector<float>(200, 0.5f), 1000};      // 0.2 s
    AudioSource* source = scene.Root().AddChild("Source")->AddComponent<AudioSource>(device);

    // The device has no clock of its own in these tests: playback moves on as the scene is
    // stepped.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i)
            scene.Step(dt);
    }
};

TEST_F(AudioSourceTest, PlaysByGameTimeScaledByPitchThenEndsOrLoops) {
    // The position is frames x 0.1 s x pitch. Pitch 2 for 4 frames gives 0.8; looping for 6 frames
    // gives 1.2, which wraps to 0.2 in the 1 s clip. A clip that has run out without looping
    // reports position 0.
    struct Case {
        bool loop;
        float pitch;
        int frames;
        bool playing;
        double position;
    } cases[] = {
        {false, 1, 9, true, 0.9},      {false, 1, 10, false, 0}, {false, 2, 4, true, 0.8},
        {false, 0.5f, 19, true, 0.95}, {true, 2, 6, true, 0.2},  {true, 1, 25, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames);
        // One source serves all the cases, so each sets every property again, and the Stop at the
        // end puts the place back to the start for the next.
        source->SetClip(&second);
        source->SetLoop(c.loop);
        source->SetPitch(c.pitch);
        source->Play();
        Run(c.frames);
        EXPECT_EQ(source->IsPlaying(), c.playing);
        EXPECT_NEAR(source->PlaybackPosition(), c.position, 1e-4);
        source->Stop();
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceResumeGoesOnStopGoesBackToTheStart) {
    source->SetClip(&second);
    // Set while stopped, the position is kept and becomes the place where Play begins.
    source->SetPlaybackPosition(0.25);
    source->Resume(); // not paused: nothing
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    Run(2);
    source->Pause();
    Run(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // 0.25 plus two frames of 0.1; the three frames spent paused add nothing.
    EXPECT_NEAR(source->PlaybackPosition(), 0.45, 1e-4);
    source->Resume();
    Run(1);
    EXPECT_NEAR(source->PlaybackPosition(), 0.55, 1e-4);
    source->Stop();
    EXPECT_EQ(source->PlaybackPosition(), 0);

    const auto& events = device.Events();
    // Four events, so the early Resume never reached the device. A real Resume arrives there as
    // another Play, from the held position. An assertion that ends the test, since the lines below
    // index into the list.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::Play);
    EXPECT_NEAR(events[0].position, 0.25, 1e-9);
    EXPECT_EQ(events[1].kind, Kind::Pause);
    EXPECT_EQ(events[2].kind, Kind::Play);
    EXPECT_NEAR(events[2].position, 0.45, 1e-4);
    EXPECT_EQ(events[3].kind, Kind::Stop);
    EXPECT_EQ(events[3].clip, "Second");
}

TEST_F(AudioSourceTest, OneShotsShareThePanAndPitchAndKeepTheSourcePlayingUntilTheyRunOut) {
    source->SetPanStereo(-0.5f);
    source->SetPitch(2);
    source->SetVolume(0.5f);
    for (int i = 0; i < 3; ++i)
        source->PlayOneShot(blip, 0.8f);
    EXPECT_TRUE(source->IsPlaying());
    // One-shots are passed straight to the device and don't become the source's own clip.
    EXPECT_EQ(source->Clip(), nullptr);
    ASSERT_EQ(device.Events().size(), 3u);
    const NullAudioDevice::Event& shot = device.Events()[2];
    EXPECT_EQ(shot.kind, Kind::OneShot);
    EXPECT_EQ(shot.clip, "Blip");
    // The shot's own volume and the source's volume reach the device separately, 0.8 and 0.5, and
    // aren't multiplied beforehand.
    EXPECT_EQ(shot.volume, 0.8f);
    EXPECT_EQ(shot.settings.pan, -0.5f);
    EXPECT_EQ(shot.settings.pitch, 2);
    EXPECT_EQ(shot.settings.volume, 0.5f);

    // At pitch 2 the 0.2 s clip lasts 0.1 s of game time, so it takes two of these half-length
    // steps. The three shots began together and end together.
    Run(1, 0.05f); // 0.1 s of clip at pitch 2
    EXPECT_TRUE(source->IsPlaying());
    Run(1, 0.05f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ASwitchedOffSourceIsStoppedAndIgnoresPlayUntilSwitchedOn) {
    source->SetClip(&second);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(blip);
    Run(3);
    // Switching off is a stop, not a pause: the place is lost, but the clip stays assigned.
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackPosition(), 0);
    EXPECT_EQ(source->Clip(), &second);
    EXPECT_EQ(device.Events().back().kind, Kind::Stop);

    source->Play();
    source->PlayOneShot(blip);
    // Disabled before the node comes back, so that the next Play is held back by the component's
    // own switch alone.
    source->SetEnabled(false);
    source->GetNode().SetActive(true);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The three plays asked for while it was off left no event.
    EXPECT_EQ(device.Events().size(), 4u); // play, one-shot, stop, play
}

TEST_F(AudioSourceTest, SettingsAreClampedAndDestroyingTheSourceFreesItsVoice) {
    source->SetVolume(1.5f);
    source->SetPanStereo(-3);
    EXPECT_EQ(source->Volume(), 1);
    EXPECT_EQ(source->PanStereo(), -1);
    source->SetClip(&second);
    // Past the end of the 1 s clip, so it is held to the clip's length.
    source->SetPlaybackPosition(7);
    EXPECT_EQ(source->PlaybackPosition(), 1);

    EXPECT_EQ(device.LiveVoiceCount(), 1u);
    source->GetNode().Destroy();
    // Read with no frame in between: the voice must be freed within Destroy, not at the next step.
    EXPECT_EQ(device.LiveVoiceCount(), 0u);
}

} // namespace
