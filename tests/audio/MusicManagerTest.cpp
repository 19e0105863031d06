// The music manager on the null device: where each clip was left, volume 0, the single instance.

#include "audio/MusicManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace audio;
using engine::AudioClip;
using engine::AudioSource;

namespace {

// One sample per millisecond, so a clip has seconds * 1000 samples.
AudioClip MakeClip(std::string name, double seconds) {
    return AudioClip(std::move(name), std::vector<float>(static_cast<size_t>(seconds * 1000), 0.25f), 1000);
}

// The manager is given no source: it plays on the AudioSource of its own node, which is therefore
// added first. Members are initialised in the order of declaration, so the node must stay above
// both. The clips last 10 s, so none reaches its end within a test.
struct MusicManagerTest : ::testing::Test {
    engine::NullAudioDevice device;
    testing_support::LogCapture log;
    engine::Scene scene;
    AudioClip a = MakeClip("A", 10);
    AudioClip b = MakeClip("B", 10);
    engine::Node* node = scene.Root().AddChild("Music");
    AudioSource* source = node->AddComponent<AudioSource>(device);
    MusicManager* music = node->AddComponent<MusicManager>();

    void Run(double seconds) {
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, which
        // would otherwise cause an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += 0.1)
            scene.Step(0.1f);
    }
};

TEST_F(MusicManagerTest, APausedPieceGoesOnWhereItStoppedAndAStoppedOneFromTheStart) {
    music->MusicAudioList = {&a, &b};
    // Chooses the clip by its index in the list; the literal 0 is an int, so it does not select
    // the overload taking a clip. The piece starts at 0.5 s.
    music->Play(0, true, 0.5f);
    Run(1);
    music->Play(&b, false);
    // Started at 0.5 s and ran for 1 s, so its place is kept as 1.5 s when b replaces it.
    EXPECT_NEAR(music->ExistingClips().at(&a).Time, 1.5, 1e-4);
    EXPECT_EQ(music->CurrentAudioClip(), &b);
    Run(2);

    music->Resume(&a);
    EXPECT_EQ(music->CurrentAudioClip(), &a);
    EXPECT_NEAR(source->PlaybackPosition(), 1.5, 1e-4);
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(music->ExistingClips().at(&b).Time, 0); // replaced without keeping its place
    EXPECT_EQ(music->LastPlayedAudioClip(), &b);
    Run(1);
    music->Resume(&a); // already playing: nothing
    // 1.5 s plus the 1 s just run; a second start from the kept place would show 1.5 again.
    EXPECT_NEAR(source->PlaybackPosition(), 2.5, 1e-4);

    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(source->Clip(), nullptr);
    // Stop has dropped the kept place, so the same piece now begins at 0.
    music->Resume(0);
    EXPECT_EQ(music->CurrentAudioClip(), &a);
    EXPECT_EQ(source->PlaybackPosition(), 0);

    // Valid indices are 0 and 1; a request on either side of them leaves the current piece
    // playing.
    music->Play(2, true); // outside the list
    music->Resume(-1);
    EXPECT_EQ(music->CurrentAudioClip(), &a);
}

TEST_F(MusicManagerTest, VolumeZeroPausesAndRaisingItWaitsForResume) {
    music->Play(&a, true);
    Run(1);
    // Volume 0 works as a pause: no clip is current any more, but its place is kept.
    music->SetVolume(0);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->CurrentAudioClip(), nullptr);
    EXPECT_NEAR(music->ExistingClips().at(&a).Time, 1, 1e-4);
    music->SetVolume(0.8f);
    Run(1);
    EXPECT_FALSE(music->IsPlaying());

    // Without an argument the last played clip goes on. The second run while silent does not
    // count, so the position is still 1 s.
    music->Resume();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(source->PlaybackPosition(), 1, 1e-4);
    EXPECT_EQ(source->Volume(), 0.8f);

    // Played while silent: paused at once, at its start time.
    music->SetVolume(0.001f);
    music->Play(&b, false, 3);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->LastPlayedAudioClip(), &b);
    EXPECT_NEAR(music->ExistingClips().at(&b).Time, 3, 1e-4);
    EXPECT_FALSE(music->ExistingClips().at(&b).Loop);
}

TEST_F(MusicManagerTest, AClipNeverPlayedResumesFromTheStartLooping) {
    // There is no entry for b yet, so looping and position 0 are the defaults.
    music->Resume(&b);
    EXPECT_EQ(music->CurrentAudioClip(), &b);
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->PlaybackPosition(), 0);
    // With nothing played before, the resumed clip is itself the last played one; in the first
    // test, resuming a left b in that place.
    EXPECT_EQ(music->LastPlayedAudioClip(), &b);
    // A null clip is ignored by both calls, and b stays current.
    music->Resume(nullptr);
    music->Play(nullptr, true);
    EXPECT_EQ(music->CurrentAudioClip(), &b);
}

TEST_F(MusicManagerTest, RegistersItselfAndASecondInstanceFails) {
    EXPECT_EQ(MusicManager::The.Get(), music);
    engine::Node* other = scene.Root().AddChild("Other");
    // The second manager gets a source of its own, so the error comes from the registration; the
    // first instance stays registered.
    other->AddComponent<AudioSource>(device);
    other->AddComponent<MusicManager>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ERROR-3083"));
    EXPECT_EQ(MusicManager::The.Get(), music);
}

} // namespace
