#include "engine/device/VideoEncoder.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine::device {

namespace {

constexpr const char* FFMPEG = "ffmpeg";
// The GIF is for a README: narrow and at half the usual rate keeps it at a few hundred KB.
constexpr int GIF_MAX_WIDTH = 320;
constexpr int GIF_FRAMES_PER_SECOND = 16;
// A frame ends within this of a video frame's moment counts as reaching it (float frame lengths).
constexpr double SECONDS_EPSILON = 1e-6;

// The program on the PATH, as a path; empty when it is not there.
std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty()) continue;
        std::string candidate = std::string(folder) + '/' + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

bool EndsWithWebm(const std::string& file) {
    std::string end = file.substr(file.size() >= 5 ? file.size() - 5 : 0);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".webm";
}

} // namespace

int FrameRateOf(std::span<const RecordedFrame> frames) {
    std::map<float, int> seen;
    for (const RecordedFrame& frame : frames)
        ++seen[frame.seconds];
    const auto most = std::max_element(seen.begin(), seen.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == seen.end() || most->first <= 0) return 1;
    return std::max(1, static_cast<int>(std::lround(1.0 / most->first)));
}

VideoClock::VideoClock(int framesPerSecond_, double from_, std::optional<double> to_)
    : framesPerSecond(framesPerSecond_), from(from_), to(to_) {}

int VideoClock::FramesShowing(double seconds) {
    // Video frame n stands for the moment from + (n + 1) / rate: the picture the run shows when
    // that moment has come, so a recording at the video's rate gives one video frame a frame.
    int count = 0;
    for (;;) {
        const double moment = from + static_cast<double>(written + 1) / framesPerSecond;
        if (moment > seconds + SECONDS_EPSILON || (to && moment > *to + SECONDS_EPSILON)) return count;
        ++written;
        ++count;
    }
}

std::vector<std::string> VideoEncoder::Arguments(const VideoFiles& files, int width, int height,
                                                 int framesPerSecond) {
    std::vector<std::string> args{"-hide_banner", "-loglevel",
                                  "error",        "-y",
                                  "-f",           "rawvideo",
                                  "-pix_fmt",     "rgba",
                                  "-video_size",  Format("{0}x{1}", width, height),
                                  "-framerate",   std::to_string(framesPerSecond),
                                  "-i",           "pipe:0"};
    if (!files.video.empty()) {
        // 4:2:0 colour wants even sides: an odd screen gets a line of black.
        const std::vector<std::string> even{"-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-pix_fmt", "yuv420p"};
        args.insert(args.end(), even.begin(), even.end());
        const std::vector<std::string> codec =
            EndsWithWebm(files.video)
                ? std::vector<std::string>{"-c:v", "libvpx-vp9", "-crf", "32", "-b:v", "0"}
                : std::vector<std::string>{"-c:v", "libx264", "-crf", "20", "-movflags", "+faststart"};
        args.insert(args.end(), codec.begin(), codec.end());
        args.push_back(files.video);
    }
    if (!files.gif.empty()) {
        // One palette for the whole loop, made from what changes; dithered in a fixed pattern so
        // that still parts stay still from frame to frame and compress.
        const std::string filter =
            Format("fps={0},scale={1}:-2:flags=lanczos,split[a][b];[a]palettegen=max_colors=128:"
                   "stats_mode=diff[p];[b][p]paletteuse=dither=bayer:bayer_scale=4:diff_mode=rectangle",
                   GIF_FRAMES_PER_SECOND, std::min(width, GIF_MAX_WIDTH));
        const std::vector<std::string> gif{"-vf", filter, "-loop", "0", files.gif};
        args.insert(args.end(), gif.begin(), gif.end());
    }
    return args;
}

bool VideoEncoder::Open(const VideoFiles& files, int width_, int height_, int framesPerSecond,
                        std::string& error) {
    const std::string program = FindOnPath(FFMPEG);
    if (program.empty()) {
        error =
            "A video needs the program ffmpeg, which is not installed (on Debian: apt-get install ffmpeg)";
        return false;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error = Format("Cannot start ffmpeg: {0}", std::strerror(errno));
        return false;
    }
    std::vector<std::string> args = Arguments(files, width_, height_, framesPerSecond);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO); // dup2 clears close-on-exec
    const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (failure != 0) {
        close(ends[1]);
        child = -1;
        error = Format("Cannot start {0}: {1}", program, std::strerror(failure));
        return false;
    }
    // A write to ffmpeg once it has gone would otherwise end the game without a word: the
    // failed write says it instead.
    std::signal(SIGPIPE, SIG_IGN);
    input = ends[1];
    width = width_;
    height = height_;
    return true;
}

bool VideoEncoder::Write(const PixelImage& picture, std::string& error) {
    if (picture.width != width || picture.height != height) {
        error = Format("The video is {0}x{1} pixels, but the screen became {2}x{3}: a video keeps one size",
                       width, height, picture.width, picture.height);
        return false;
    }
    const auto* bytes = reinterpret_cast<const char*>(picture.rgba.data());
    size_t left = picture.rgba.size() * sizeof(uint32_t);
    while (left > 0) {
        const ssize_t done = write(input, bytes, left);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            error = Format("ffmpeg stopped taking the video's frames: {0}", std::strerror(errno));
            return false;
        }
        bytes += done;
        left -= static_cast<size_t>(done);
    }
    return true;
}

bool VideoEncoder::Close(std::string& error) {
    if (child < 0) return true;
    close(input);
    input = -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = WIFEXITED(status)
                ? Format("ffmpeg ended with exit code {0}: the video is not complete", WEXITSTATUS(status))
                : std::string("ffmpeg was stopped: the video is not complete");
    return false;
}

VideoEncoder::~VideoEncoder() {
    std::string ignored;
    Close(ignored);
}

} // namespace engine::device
