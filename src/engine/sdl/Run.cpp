#include "engine/sdl/Run.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/BoundedRead.h"
#include "engine/device/FramePacing.h"
#include "engine/device/VideoEncoder.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputRecording.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/OpenALAudioDevice.h"
#include "engine/sdl/SdlDevice.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/StillScreen.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"
#include "engine/ui/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

namespace engine::sdl {

namespace {

using Clock = std::chrono::steady_clock;

// A recording takes 25 to 100 bytes a frame: 256 MB hold hours of play at 60 frames a second.
constexpr size_t MAX_RECORDING_BYTES = 256 * 1024 * 1024;

bool ReadRecording(const std::string& file, InputRecording& recording) {
    std::string error;
    try {
        if (ParseInputRecording(device::ReadWholeFile(file, MAX_RECORDING_BYTES), recording, error)) {
            if (!recording.frames.empty()) return true;
            error = "it has no frames";
        }
    } catch (const std::runtime_error& failure) {
        error = failure.what();
    }
    Log::Error(Format("Cannot replay {0}: {1}", file, error));
    return false;
}

uint64_t FreshSeed() {
    std::random_device entropy;
    return (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
}

class FrameLoop {
public:
    FrameLoop(const device::RunOptions& options_, Video& video_, SdlDevice& device_,
              const InputRecording* replay_)
        : options(options_), video(video_), device(device_), replay(replay_),
          scene(replay ? replay->frames[0].screenSize : video.ScreenSize()), renderer(video.Textures()) {
        pacing.SetDisplayRefreshRate(options.headless ? device::FramePacing::FALLBACK_REFRESH_RATE
                                                      : video.RefreshRate());
    }

    Scene& GetScene() { return scene; }
    device::FramePacing& Pacing() { return pacing; }
    // The frames the clock picks go to the encoder.
    void SetVideo(device::VideoEncoder& encoder_, device::VideoClock clock) {
        encoder = &encoder_;
        videoClock = clock;
    }
    int64_t VideoFrames() const { return videoClock ? videoClock->Frames() : 0; }

    int Loop(InputRecorder* recorder);

private:
    void HandleEvent(const SDL_Event& event);
    void SetPaused(bool value);
    // F11, as desktop programs have it; read from the frame's input, so a replay does it too.
    void ToggleFullscreen();
    void ApplyPacing();
    // One step of the scene with the next input; true when it is the run's last.
    bool StepScene(float seconds, InputRecorder* recorder);
    // Sleeps until the next frame is due and returns the game seconds it may cover: a frame
    // time while anything moves, else the time until input comes or something is due.
    double WaitForNextFrame(Clock::time_point frameStart, Clock::time_point& deadline);
    // The last thing a run does: tells the game, unless the game itself asked to quit.
    void EndRun();
    // Draws the frame when somebody will see it; false when a screenshot could not be written.
    bool Show(bool last);
    // After a Draw: whether the picture is the one a whole redraw gives, which it then holds.
    bool RedrawMatches();
    void WriteVideoFrames(const device::PixelImage& pixels, int count);

    const device::RunOptions& options;
    Video& video;
    SdlDevice& device;
    const InputRecording* replay;
    device::FramePacing pacing;
    Scene scene;
    Renderer renderer;
    DrawList list;
    InputCollector input;
    device::VideoEncoder* encoder = nullptr;
    std::optional<device::VideoClock> videoClock;

    int64_t frame = 0;
    double runSeconds = 0; // the frames' lengths so far
    bool quit = false, paused = false;
    bool pictureChanged = true; // the last frame drew something new
    std::optional<bool> vSyncInForce, screenKeptOn;
};

int FrameLoop::Loop(InputRecorder* recorder) {
    Clock::time_point frameStart = Clock::now(), deadline = frameStart;
    double owedLimit = Time::MAX_FRAME_SECONDS;
    int exitCode = 0;
    ApplyPacing();
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            HandleEvent(event);
        if (quit) {
            EndRun();
            break;
        }
        if (paused) {
            // Nothing runs until the window comes back; then the time away does not count.
            if (SDL_WaitEvent(&event)) HandleEvent(event);
            frameStart = deadline = Clock::now();
            owedLimit = Time::MAX_FRAME_SECONDS;
            continue;
        }

        const Clock::time_point now = Clock::now();
        const double owed =
            options.headless ? pacing.FrameSeconds()
                             : std::min(std::chrono::duration<double>(now - frameStart).count(), owedLimit);
        frameStart = now;
        // After a wait for something due the game covers the whole wait, in frames no longer than
        // a frame may last, and shows the last of them. A replay plays its recorded frames.
        const int steps =
            replay ? 1 : std::max(1, static_cast<int>(std::ceil(owed / Time::MAX_FRAME_SECONDS)));
        bool last = false;
        for (int i = 0; i < steps && !last; ++i)
            last = StepScene(static_cast<float>(owed / steps), recorder);
        if (!Show(last)) exitCode = 1;
        if (last) {
            EndRun();
            break;
        }

        ApplyPacing();
        if (!options.headless) owedLimit = WaitForNextFrame(frameStart, deadline);
    }
    return exitCode;
}

bool FrameLoop::StepScene(float seconds, InputRecorder* recorder) {
    Vec2 screen = video.ScreenSize();
    input.SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    InputSnapshot snapshot = input.NextSnapshot();
    if (replay) {
        const RecordedFrame& recorded = replay->frames[static_cast<size_t>(frame)];
        seconds = recorded.seconds;
        snapshot = recorded.input;
        const bool resized =
            frame > 0 && recorded.screenSize != replay->frames[static_cast<size_t>(frame - 1)].screenSize;
        if (resized && recorded.screenSize != screen)
            video.SetWindowSize(static_cast<int>(recorded.screenSize.x),
                                static_cast<int>(recorded.screenSize.y));
        screen = recorded.screenSize;
    }
    if (recorder) recorder->Write({seconds, screen, snapshot});
    if (snapshot.keyboard.Pressed(Key::F11)) ToggleFullscreen();
    scene.SetScreenSize(screen);
    scene.SetInput(std::move(snapshot));
    scene.Step(seconds);
    ++frame;
    runSeconds += seconds;
    return (options.frames > 0 && frame >= options.frames) ||
           (replay && frame >= static_cast<int64_t>(replay->frames.size())) || device.QuitRequested();
}

double FrameLoop::WaitForNextFrame(Clock::time_point frameStart, Clock::time_point& deadline) {
    // Frames come at the asked rate; a late frame starts the next one at once, without a burst
    // of frames to catch up.
    deadline +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pacing.FrameSeconds()));
    deadline = std::max(deadline, Clock::now());
    std::this_thread::sleep_until(deadline);
    // A replay's input comes from its file: no event would end its wait.
    const double wakeIn = StillSeconds(scene, pictureChanged, pacing.FrameSeconds()); // game seconds
    if (replay || wakeIn == 0) return Time::MAX_FRAME_SECONDS;

    // Nothing moves: only input, or the next thing due, can change the picture. Until then the
    // loop sleeps in the event wait; the frame after it covers the time slept.
    SDL_Event event;
    bool woken = false;
    if (std::isinf(wakeIn)) {
        woken = SDL_WaitEvent(&event) == 1;
    } else {
        const auto left = frameStart + std::chrono::duration<double>(wakeIn) - Clock::now();
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        if (ms > 0)
            woken = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<int64_t>(ms, INT32_MAX))) == 1;
    }
    if (woken) HandleEvent(event);
    deadline = Clock::now();
    // With nothing due, game time stood still meanwhile, as nothing waited for it.
    return std::isinf(wakeIn) ? Time::MAX_FRAME_SECONDS : wakeIn + Time::MAX_FRAME_SECONDS;
}

bool FrameLoop::Show(bool last) {
    const bool screenshot = last && !options.screenshot.empty();
    const int videoFrames = encoder ? videoClock->FramesShowing(runSeconds) : 0;
    const bool capture = screenshot || device.CaptureWanted() || videoFrames > 0;
    if (options.headless && !capture && !options.checkRedraw) return true; // nobody looks at this frame
    renderer.Build(scene.Root(), list);
    video.Textures().EndBuild();
    if (FontSource* fonts = FontSource::Current()) fonts->EndBuild();
    pictureChanged = video.Draw(list);
    if (options.checkRedraw && !RedrawMatches()) device.FailRun();
    pacing.CountFrame(video.RedrawnShare());
    bool ok = true;
    if (capture) {
        const device::PixelImage pixels = video.ReadPixels();
        if (screenshot) ok = SaveImageFile(pixels, options.screenshot);
        WriteVideoFrames(pixels, videoFrames);
        device.FinishCaptures(pixels);
    }
    if (pictureChanged && !options.headless) video.Present();
    return ok;
}

void FrameLoop::WriteVideoFrames(const device::PixelImage& pixels, int count) {
    std::string error;
    for (int i = 0; i < count; ++i)
        if (!encoder->Write(pixels, error)) {
            // The rest of the replay could only be lost as well.
            Log::Error(error);
            device.FailRun();
            encoder = nullptr;
            quit = true;
            return;
        }
}

bool FrameLoop::RedrawMatches() {
    const device::PixelImage regions = video.ReadPixels();
    video.Invalidate();
    video.Draw(list);
    const device::PixelImage whole = video.ReadPixels();
    if (regions.width == whole.width && regions.height == whole.height && regions.rgba == whole.rgba)
        return true;
    size_t differ = 0;
    for (size_t i = 0; i < std::min(regions.rgba.size(), whole.rgba.size()); ++i)
        differ += regions.rgba[i] != whole.rgba[i];
    Log::Error(Format("Frame {0} drawn by its changed regions differs from the whole redraw in {1} pixels",
                      scene.GetTime().frameCount, differ));
    return false;
}

void FrameLoop::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        quit = true;
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        video.Invalidate();
        return;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != video.WindowId() || options.headless) return;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            video.Invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            video.Invalidate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            video.Invalidate();
            video.NoteWindowPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            video.NoteWindowPlace();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            pacing.SetDisplayRefreshRate(video.RefreshRate());
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            device.FocusChanged.Invoke(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.CancelTouches();
            input.ReleaseKeys();
            device.FocusChanged.Invoke(false);
            break;
        default:
            break;
        }
        return;
    default:
        TranslateInput(event, video.WindowSize(), video.ScreenSize(), input);
    }
}

void FrameLoop::SetPaused(bool value) {
    if (value == paused) return;
    paused = value;
    if (paused) {
        input.CancelTouches();
        input.ReleaseKeys();
    }
    device.PauseChanged.Invoke(paused);
}

void FrameLoop::ToggleFullscreen() {
    if (options.headless) return; // no screen to fill
    const bool on = !video.Place().fullScreen;
    if (!video.SetFullscreen(on)) return;
    const Vec2 size = video.ScreenSize();
    Log::Info(Format(on ? "Full screen ({0} x {1})" : "Back in the window ({0} x {1})",
                     static_cast<int>(size.x), static_cast<int>(size.y)));
}

void FrameLoop::EndRun() {
    if (!device.QuitRequested()) device.QuitAsked.Invoke();
}

void FrameLoop::ApplyPacing() {
    // SDL is told only when something changed.
    const bool vSync = pacing.VSyncCount() > 0 && !options.headless;
    if (vSyncInForce != vSync) {
        video.SetVSync(vSync);
        vSyncInForce = vSync;
    }
    if (screenKeptOn != pacing.KeepScreenOn()) {
        pacing.KeepScreenOn() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        screenKeptOn = pacing.KeepScreenOn();
    }
}

// SDL_Quit once everything that used SDL is gone.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

// Labels find their fonts through FontSource::Current() while the run lasts.
struct FontScope {
    explicit FontScope(FontSource& fonts) : previous(FontSource::SetCurrent(&fonts)) {}
    ~FontScope() { FontSource::SetCurrent(previous); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;
    FontSource* previous;
};

} // namespace

int Run(const Application& application, device::CommandLine& line) {
    const device::RunOptions& options = line.Run();
    InputRecording recording;
    const bool replaying = !options.replay.empty();
    if (replaying && !ReadRecording(options.replay, recording)) return 2;
    if (replaying) {
        if (const std::string problem = line.TakeFromRecording(recording); !problem.empty()) {
            Log::Error(Format("Cannot replay {0}: {1}", options.replay, problem));
            return 2;
        }
    }
    const uint64_t seed = replaying ? recording.seed : options.seed.value_or(FreshSeed());

    const SdlSession session;
    std::string error;
    const std::unique_ptr<SdlDevice> device =
        SdlDevice::Open(application.name, options.dataDir, options.headless, error);
    if (!device) {
        Log::Error(error);
        return 1;
    }
    VideoOptions videoOptions{application.name,
                              Video::DEFAULT_WIDTH,
                              Video::DEFAULT_HEIGHT,
                              options.fullscreen,
                              options.headless,
                              options.assetsDir.empty() ? application.assetsDir
                                                        : std::filesystem::path(options.assetsDir),
                              application.iconFile};
    if (options.width > 0) {
        videoOptions.width = options.width;
        videoOptions.height = options.height;
    }
    const std::optional<device::WindowPlace> kept =
        options.headless || !application.loadWindowSettings
            ? std::nullopt
            : application.loadWindowSettings(device->DataFolder());
    const bool placedByCommandLine = options.width > 0 || options.fullscreen;
    if (!placedByCommandLine) videoOptions.place = kept;
    const std::unique_ptr<Video> video = Video::Open(videoOptions, error);
    if (!video) {
        Log::Error(error);
        return 1;
    }
    // Pads are for play: a headless run hears none, so it goes the same way on every machine.
    if (!options.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(Format("Game controllers cannot be used: {0}", SDL_GetError()));
    if (!options.headless && !placedByCommandLine) device->KeepPlaceOf(*video);
    InputRecorder recorder;
    if (!options.record.empty() && !recorder.Open(options.record, seed, line.RecordedOptions())) return 1;

    // Made before the scene and gone after it: its labels and sound sources use them.
    TtfFontSource fonts(video->Textures());
    const FontScope fontScope(fonts);
    const std::unique_ptr<AudioDevice> audio =
        options.headless ? std::make_unique<NullAudioDevice>() : OpenAudioDevice();

    FrameLoop loop(options, *video, *device, replaying ? &recording : nullptr);
    device::VideoEncoder encoder;
    const int framesPerSecond = replaying ? device::FrameRateOf(recording.frames) : 0;
    if (options.MakesVideo()) {
        const Vec2 size = recording.frames[0].screenSize;
        if (!encoder.Open({options.video, options.gif}, static_cast<int>(size.x), static_cast<int>(size.y),
                          framesPerSecond, error)) {
            Log::Error(error);
            return 1;
        }
        loop.SetVideo(encoder,
                      device::VideoClock(framesPerSecond, options.videoFrom.value_or(0), options.videoTo));
    }
    device::Services services{*device, loop.Pacing(), video->Textures(), *audio, seed, options.headless};
    application.buildScene(loop.GetScene(), services);
    if (options.hand) AddTouchHands(loop.GetScene().Root(), application.hand);
    const int exitCode = loop.Loop(options.record.empty() ? nullptr : &recorder);
    const bool recorded = recorder.Close();
    bool encoded = true;
    if (options.MakesVideo()) {
        encoded = encoder.Close(error);
        if (encoded)
            Log::Info(
                Format("The video has {0} frames at {1} a second", loop.VideoFrames(), framesPerSecond));
        else
            Log::Error(error);
    }
    return recorded && encoded && !device->RunFailed() ? exitCode : 1;
}

} // namespace engine::sdl
