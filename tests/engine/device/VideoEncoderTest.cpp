// Which frames of a replay a video shows, and what ffmpeg is asked to make of them.

#include "engine/device/VideoEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using engine::RecordedFrame;
using engine::device::FrameRateOf;
using engine::device::VideoClock;
using engine::device::VideoEncoder;

std::vector<RecordedFrame> Frames(std::initializer_list<std::pair<int, float>> runs) {
    std::vector<RecordedFrame> frames;
    for (const auto& [count, seconds] : runs)
        for (int i = 0; i < count; ++i)
            frames.push_back({seconds, {540, 960}, {}});
    return frames;
}

// The video frames each run frame gives, for run frames of the given length.
std::vector<int> Sampled(VideoClock clock, int frames, double seconds) {
    std::vector<int> counts;
    for (int i = 1; i <= frames; ++i)
        counts.push_back(clock.FramesShowing(i * seconds));
    return counts;
}

TEST(VideoEncoderTest, TheVideoRunsAtTheRecordingsMostFrequentRate) {
    EXPECT_EQ(FrameRateOf(Frames({{300, 0.03125f}, {5, 0.1f}})), 32);
    EXPECT_EQ(FrameRateOf(Frames({{2, 0.05f}, {90, 1 / 60.0f}})), 60);
    EXPECT_EQ(FrameRateOf({}), 1);
}

TEST(VideoEncoderTest, TheClockSamplesTheRunAtTheVideosRateWithinTheCut) {
    // At the recording's own rate: one video frame a frame, the first frame included.
    EXPECT_EQ(Sampled(VideoClock(32, 0, std::nullopt), 4, 1 / 32.0), (std::vector<int>{1, 1, 1, 1}));
    // Slower frames are repeated, faster ones skipped, so the video keeps the recording's time.
    EXPECT_EQ(Sampled(VideoClock(32, 0, std::nullopt), 3, 0.1), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(Sampled(VideoClock(16, 0, std::nullopt), 4, 1 / 32.0), (std::vector<int>{0, 1, 0, 1}));

    // Cut to 1 s .. 2 s of a 5 s run: a second's worth of frames, starting after 1 s.
    const std::vector<int> cut = Sampled(VideoClock(32, 1, 2.0), 160, 1 / 32.0);
    EXPECT_EQ(std::accumulate(cut.begin(), cut.end(), 0), 32);
    EXPECT_EQ(std::find(cut.begin(), cut.end(), 1) - cut.begin(), 32) << "the frame that ends at 33/32 s";
}

TEST(VideoEncoderTest, FfmpegGetsEachFileAsOneArgumentAndTheCodecOfItsKind) {
    const std::vector<std::string> mp4 = VideoEncoder::Arguments({"my game; rm -rf ~.mp4", ""}, 541, 960, 32);
    EXPECT_EQ(mp4.back(), "my game; rm -rf ~.mp4");
    EXPECT_NE(std::find(mp4.begin(), mp4.end(), "libx264"), mp4.end());
    EXPECT_NE(std::find(mp4.begin(), mp4.end(), "541x960"), mp4.end());

    const std::vector<std::string> both = VideoEncoder::Arguments({"a.WebM", "b.gif"}, 1080, 1920, 60);
    EXPECT_NE(std::find(both.begin(), both.end(), "libvpx-vp9"), both.end());
    EXPECT_EQ(both.back(), "b.gif");
    const auto gifFilter = std::find_if(both.begin(), both.end(),
                                        [](const std::string& a) { return a.find("palettegen") != a.npos; });
    ASSERT_NE(gifFilter, both.end());
    EXPECT_NE(gifFilter->find("scale=320:"), std::string::npos) << *gifFilter;
}

} // namespace
