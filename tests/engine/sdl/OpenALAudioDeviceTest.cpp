// The OpenAL backend mixed through OpenAL Soft's loopback device (no sound card): what a source is
// set to must be what comes out. And the factory: a device when there is one, else one warning and
// the null device.

#include "engine/sdl/OpenALAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace engine;
using engine::sdl::OpenALAudioDevice;

namespace {

constexpr int RATE = 48000;

std::vector<float> Sine(double hz, double seconds, float amplitude, double silentFirst = 0) {
    std::vector<float> samples(static_cast<size_t>(seconds * RATE));
    for (size_t i = static_cast<size_t>(silentFirst * RATE); i < samples.size(); ++i)
        samples[i] = amplitude *
                     static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / RATE));
    return samples;
}

struct Channel {
    double rms = 0;
    double hz = 0; // from the first to the last rising zero crossing
};

// One channel (0 left, 1 right) of interleaved stereo frames.
Channel Measure(const std::vector<float>& frames, int channel) {
    Channel result;
    const size_t count = frames.size() / 2;
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 0; i < count; ++i) {
        const double s = frames[2 * i + static_cast<size_t>(channel)];
        result.rms += s * s;
        if (i == 0) continue;
        const double previous = frames[2 * (i - 1) + static_cast<size_t>(channel)];
        if (previous < 0 && s >= 0) {
            const double at = static_cast<double>(i - 1) + previous / (previous - s);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    result.rms = std::sqrt(result.rms / static_cast<double>(count));
    if (crossings > 1) result.hz = (crossings - 1) / ((last - first) / RATE);
    return result;
}

struct LoopbackTest : ::testing::Test {
    std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::OpenLoopback(RATE);
    Scene scene;
    AudioSource* source = scene.Root().AddChild("Source")->AddComponent<AudioSource>(*device);

    std::vector<float> Render(double seconds) {
        std::vector<float> frames(2 * static_cast<size_t>(seconds * RATE));
        device->Render(frames);
        return frames;
    }
};

TEST_F(LoopbackTest, PitchPanVolumeAndMasterVolumeReachTheMix) {
    const AudioClip tone("Tone", Sine(440, 2, 0.5f), RATE);
    const double fullRms = 0.5 / std::sqrt(2.0);
    struct Case {
        float pan, pitch, volume, master;
    } cases[] = {
        {-1, 1, 1, 1}, {1, 1.5f, 0.5f, 1}, {-1, 0.5f, 1, 0.25f}, {0, 2, 0.8f, 1}, {0, 1, 0.8f, 0.5f}};
    double centreRms = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pan " << c.pan << " pitch " << c.pitch << " volume " << c.volume
                                          << " master " << c.master);
        device->SetMasterVolume(c.master);
        source->SetSettings({c.volume, c.pan, c.pitch, true});
        source->SetClip(&tone);
        source->Play();
        Render(0.05); // past the start of the mix
        const std::vector<float> mix = Render(0.5);
        const Channel left = Measure(mix, 0), right = Measure(mix, 1);
        const Channel& loud = c.pan > 0 ? right : left;
        EXPECT_NEAR(loud.hz, 440 * c.pitch, 0.5);
        if (c.pan == 0) {
            EXPECT_NEAR(left.rms, right.rms, 1e-4);
            // The centre has a gain of its own; it scales with volume and master like the sides.
            if (centreRms == 0) centreRms = left.rms / (c.volume * c.master);
            EXPECT_NEAR(left.rms, centreRms * c.volume * c.master, 1e-3);
            EXPECT_LT(left.rms, fullRms * c.volume * c.master);
        } else {
            EXPECT_NEAR(loud.rms, fullRms * c.volume * c.master, 2e-3);
            EXPECT_LT((c.pan > 0 ? left : right).rms, 1e-4);
        }
        source->Stop();
    }
}

TEST_F(LoopbackTest, PositionPauseResumeAndLoopAreHeard) {
    const AudioClip late("Late", Sine(1000, 1, 0.5f, 0.5), RATE); // silent first half
    source->SetClip(&late);
    source->SetPlaybackPosition(0.5);
    EXPECT_NEAR(source->PlaybackPosition(), 0.5, 1e-6);
    source->Play();
    EXPECT_GT(Measure(Render(0.02), 0).rms, 0.1); // sounding at once: it started in the tone
    Render(0.08);
    EXPECT_NEAR(source->PlaybackPosition(), 0.6, 0.01);

    source->Pause();
    EXPECT_TRUE(source->IsPaused());
    EXPECT_LT(Measure(Render(0.2), 0).rms, 1e-6);
    EXPECT_NEAR(source->PlaybackPosition(), 0.6, 0.01);
    source->Resume();
    EXPECT_GT(Measure(Render(0.1), 0).rms, 0.1);
    Render(0.35); // past the end: the clip does not loop
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackPosition(), 0);

    const AudioClip shortTone("Short", Sine(500, 0.1, 0.5f), RATE);
    source->SetClip(&shortTone);
    source->SetLoop(true);
    source->Play();
    Render(0.35);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(Measure(Render(0.2), 0).hz, 500, 0.5);
}

TEST_F(LoopbackTest, OneShotsMixOverTheSourceWithItsPanPitchAndVolume) {
    const AudioClip tone("Tone", Sine(300, 0.5, 0.5f), RATE);
    source->SetSettings({0.5f, 1, 2, false});
    source->PlayOneShot(tone, 0.5f);
    source->PlayOneShot(tone, 0.5f); // the same clip twice at once: twice as loud
    EXPECT_TRUE(source->IsPlaying());
    std::vector<float> mix = Render(0.1);
    EXPECT_NEAR(Measure(mix, 1).hz, 600, 0.5);
    EXPECT_NEAR(Measure(mix, 1).rms, 0.5 / std::sqrt(2.0) * 0.5, 2e-3);
    EXPECT_LT(Measure(mix, 0).rms, 1e-4);

    source->SetVolume(0.25f); // the one-shots follow the source, after the mixer's short fade
    Render(0.02);
    EXPECT_NEAR(Measure(Render(0.05), 1).rms, 0.5 / std::sqrt(2.0) * 0.25, 2e-3);
    Render(0.13); // 0.5 s of clip at pitch 2 is over
    scene.Step(0.02f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(Measure(Render(0.05), 1).rms, 1e-6);
}

// OpenAL reads its driver list once per process, so each case runs in a fresh one.
void ExpectFactory(const char* drivers, bool real) {
    setenv("ALSOFT_DRIVERS", drivers, 1);
    const std::unique_ptr<AudioDevice> opened = engine::sdl::OpenAudioDevice();
    const bool isReal = dynamic_cast<OpenALAudioDevice*>(opened.get()) != nullptr;
    const bool isNull = dynamic_cast<NullAudioDevice*>(opened.get()) != nullptr;
    std::exit(isReal == real && isNull != real ? 0 : 1);
}

TEST(OpenAudioDevice, OpensOpenALQuietlyWhenADriverIsThere) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExpectFactory("null", true), ::testing::ExitedWithCode(0), "^$");
}

TEST(OpenAudioDevice, FallsBackToTheNullDeviceWithOneWarningLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExpectFactory("no-such-driver", false), ::testing::ExitedWithCode(0),
                "^warning: No sound device could be opened: the game goes on without sound.\n$");
}

} // namespace
