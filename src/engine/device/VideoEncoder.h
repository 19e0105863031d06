#pragma once
// A replay written as a video: each frame's picture goes as raw RGBA over a pipe to ffmpeg, which
// encodes it (H.264 in .mp4, VP9 in .webm) and, for a README or a web page, a small looping GIF
// with a palette of its own. ffmpeg runs as a child process started from an argument vector, so a
// file name is never read by a shell.
//
// VideoClock decides which frames of the run the video shows: it samples the run at a constant
// rate, the recording's own, between the seconds `from` and `to` of the recording.

#include "engine/device/PixelImage.h"
#include "engine/input/InputRecording.h"

#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine::device {

struct VideoFiles {
    std::string video; // .mp4 or .webm; empty: none
    std::string gif;   // empty: none
};

// The frame rate a recording was made at: that of its most frequent frame length, in whole frames
// a second (at least 1).
int FrameRateOf(std::span<const RecordedFrame> frames);

class VideoClock {
public:
    VideoClock(int framesPerSecond, double from, std::optional<double> to);
    // After a frame of the run that ends at `seconds` of the recording: how many frames of the
    // video show its picture (0 when it falls between two of them or outside the cut).
    int FramesShowing(double seconds);
    int64_t Frames() const { return written; } // so far

private:
    int framesPerSecond;
    double from;
    std::optional<double> to;
    int64_t written = 0;
};

class VideoEncoder {
public:
    VideoEncoder() = default;
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;
    ~VideoEncoder();

    // ffmpeg's arguments after its own name, for pictures of width x height pixels.
    static std::vector<std::string> Arguments(const VideoFiles& files, int width, int height,
                                              int framesPerSecond);
    // Starts ffmpeg; false, and the error says why, when it is not installed or cannot start.
    bool Open(const VideoFiles& files, int width, int height, int framesPerSecond, std::string& error);
    // False once ffmpeg has gone away or the picture has another size than the video.
    bool Write(const PixelImage& picture, std::string& error);
    // Ends the input and waits for ffmpeg; false when it did not finish its files.
    bool Close(std::string& error);

private:
    int width = 0, height = 0;
    int input = -1; // the pipe's end we write
    pid_t child = -1;
};

} // namespace engine::device
