// AudioClip: 16-bit samples rounded and clamped from floats, and a clip whose samples are made on
// demand: known length at once, made once however many threads ask, retried after a failure.

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using engine::AudioClip;

namespace {

TEST(AudioClip, FloatsBecomeTheNearest16BitStepWithinFullScale) {
    const std::pair<float, int16_t> cases[] = {
        {0, 0},        {1, 32767},      {-1, -32767},       {1.5f, 32767},      {-7, -32767},
        {0.5f, 16384}, {-0.5f, -16384}, {0.49f / 32767, 0}, {0.51f / 32767, 1}, {-0.51f / 32767, -1}};
    for (const auto& [sample, pcm] : cases)
        EXPECT_EQ(AudioClip::ToPcm(sample), pcm) << sample;

    const AudioClip clip("Ready", {0.25f, -1.25f, 1}, 1000);
    EXPECT_EQ(std::vector<int16_t>(clip.Samples().begin(), clip.Samples().end()),
              (std::vector<int16_t>{8192, -32767, 32767}));
}

TEST(AudioClip, OnDemandSamplesAreMadeOnceWhicheverThreadsAsk) {
    std::atomic<int> made{0};
    const AudioClip clip("Late", 48000, 48000, [&made] {
        ++made;
        // Long enough that the other threads ask while it is being made.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::vector<float>(48000, 0.5f);
    });
    // Time is known without the samples: the null device plays it and never asks for them.
    EXPECT_DOUBLE_EQ(clip.Length(), 1.0);
    engine::NullAudioDevice device;
    const engine::VoiceId voice = device.CreateVoice();
    device.PlayOneShot(voice, clip, 1);
    device.Advance(voice, 0.5);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Advance(voice, 0.5);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(made, 0);

    std::vector<const int16_t*> seen(4);
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&clip, &seen, i] {
                const std::span<const int16_t> samples = clip.Samples();
                // Whole on return, whoever made them.
                EXPECT_EQ(samples.size(), 48000u);
                EXPECT_EQ(samples.back(), 16384);
                seen[i] = samples.data();
            });
    }
    EXPECT_EQ(made, 1);
    for (const int16_t* data : seen)
        EXPECT_EQ(data, seen[0]);
}

TEST(AudioClip, AFailedSynthesisIsTriedAgainAndAWrongLengthIsRefused) {
    int calls = 0;
    const AudioClip flaky("Flaky", 3, 1000, [&calls] {
        if (++calls == 1) throw std::runtime_error("out of memory");
        return std::vector<float>{0, 0.5f, 0};
    });
    EXPECT_THROW(flaky.Samples(), std::runtime_error);
    EXPECT_EQ(flaky.Samples().size(), 3u);
    EXPECT_EQ(calls, 2);

    const AudioClip wrong("Wrong", 4, 1000, [] { return std::vector<float>(3); });
    EXPECT_THROW(wrong.Samples(), std::logic_error);
}

} // namespace
