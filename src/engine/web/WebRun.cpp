// The frame loop in a web page: the browser calls one frame per animation frame
// (emscripten_set_main_loop), so the page never blocks. One frame:
//   events -> input snapshot -> scene.Step(dt) -> draw list -> draw the changed regions -> present
// A frame that changes nothing draws nothing, and after it the loop sleeps until input comes or
// something is due (the scene's next wake), as the desktop's loop does: a still screen runs no
// frames at all. Art the browser is still drawing keeps the frames going until it is there. While
// the page is hidden (another tab, a locked phone) no frames run and game time stands still; the
// game hears it as a pause.
#include "engine/sdl/Run.h"

#include "engine/core/Log.h"
#include "engine/device/FramePacing.h"
#include "engine/input/InputCollector.h"
#include "engine/sdl/OpenALAudioDevice.h"
#include "engine/sdl/SdlDevice.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/StillScreen.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"
#include "engine/ui/Renderer.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>

namespace engine::sdl {

namespace {

// Tells the page that the first whole frame is on the canvas (window.zarnelo.firstFrame).
EM_JS(void, zarneloFirstFrame, (), { Module.zarneloFirstFrame(); });
// F11, as on the desktop: the page fills the screen, or leaves full screen (page.js).
EM_JS(void, zarneloToggleFullscreen, (), { Module.zarneloToggleFullscreen(); });
// The page wakes the paused frame loop (zarnelo_wake) at the first input, or after `ms`
// milliseconds; a negative `ms`: no timer. 0 when the frames must go on: art is being drawn.
EM_JS(int, zarneloSleep, (double ms), { return Module.zarneloSleep(ms) ? 1 : 0; });

// Everything a running page keeps. The browser calls the frames after main has returned, so none
// of it may live on main's stack.
class WebGame {
public:
    WebGame(const Application& application, const device::RunOptions& options, std::unique_ptr<Video> video_,
            std::unique_ptr<SdlDevice> device_)
        : video(std::move(video_)), device(std::move(device_)), fonts(video->Textures()),
          previousFonts(FontSource::SetCurrent(&fonts)), audio(OpenAudioDevice()), scene(video->ScreenSize()),
          renderer(video->Textures()) {
        pacing.SetDisplayRefreshRate(device::FramePacing::FALLBACK_REFRESH_RATE);
        std::random_device entropy;
        const uint64_t seed = options.seed.value_or((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
        device::Services services{*device, pacing, video->Textures(), *audio, seed, false};
        application.buildScene(scene, services);
        last = emscripten_get_now();
    }

    void Frame();
    void Wake() { emscripten_resume_main_loop(); }
    device::Device& Device() const { return *device; }

private:
    void HandleEvent(const SDL_Event& event);
    void SetPaused(bool value);
    void StepScene(float seconds);
    // Draws the frame's changes; whether the picture changed.
    bool Show();

    std::unique_ptr<Video> video;
    std::unique_ptr<SdlDevice> device;
    TtfFontSource fonts;
    FontSource* previousFonts;
    std::unique_ptr<AudioDevice> audio;
    device::FramePacing pacing;
    Scene scene;
    Renderer renderer;
    DrawList list;
    InputCollector input;
    double last = 0;                            // ms, the page's clock
    double owedLimit = Time::MAX_FRAME_SECONDS; // game seconds the next frame may cover
    bool paused = false, firstFrameShown = false;
};

void WebGame::Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    const double now = emscripten_get_now();
    const double owed = std::min((now - last) / 1000.0, owedLimit);
    last = now;
    owedLimit = Time::MAX_FRAME_SECONDS;
    if (paused) return;

    // After a sleep until something was due the frame covers the whole wait, in steps no longer
    // than a frame may last.
    const int steps = std::max(1, static_cast<int>(std::ceil(owed / Time::MAX_FRAME_SECONDS)));
    for (int i = 0; i < steps; ++i) {
        StepScene(static_cast<float>(owed / steps));
        if (device->QuitRequested()) {
            // A page is not closed by its game: the game only stops.
            emscripten_cancel_main_loop();
            return;
        }
    }
    const bool pictureChanged = Show();
    if (!firstFrameShown) {
        firstFrameShown = true;
        zarneloFirstFrame();
    }

    const double wakeIn = StillSeconds(scene, pictureChanged, pacing.FrameSeconds());
    if (wakeIn == 0 || !zarneloSleep(std::isinf(wakeIn) ? -1 : wakeIn * 1000)) return;
    // With nothing due, game time stands still meanwhile, as nothing waits for it.
    emscripten_pause_main_loop();
    owedLimit = std::isinf(wakeIn) ? Time::MAX_FRAME_SECONDS : wakeIn + Time::MAX_FRAME_SECONDS;
}

void WebGame::StepScene(float seconds) {
    input.SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    scene.SetScreenSize(video->ScreenSize());
    InputSnapshot snapshot = input.NextSnapshot();
    if (snapshot.keyboard.Pressed(Key::F11)) zarneloToggleFullscreen();
    scene.SetInput(std::move(snapshot));
    scene.Step(seconds);
}

bool WebGame::Show() {
    renderer.Build(scene.Root(), list);
    video->Textures().EndBuild();
    fonts.EndBuild();
    const bool capture = device->CaptureWanted();
    const bool changed = video->Draw(list);
    if (capture) device->FinishCaptures(video->ReadPixels());
    if (changed || capture) video->Present();
    return changed;
}

void WebGame::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        video->Invalidate();
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            video->Invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            video->Invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            device->FocusChanged.Invoke(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.CancelTouches();
            device->FocusChanged.Invoke(false);
            break;
        default:
            break;
        }
        return;
    default:
        TranslateInput(event, video->WindowSize(), video->ScreenSize(), input);
    }
}

void WebGame::SetPaused(bool value) {
    if (value == paused) return;
    paused = value;
    if (paused) input.CancelTouches();
    device->PauseChanged.Invoke(paused);
}

WebGame* game = nullptr; // made once, lives as long as the page

// One of the game's probes as text for the page, which copies it at once; "" before the game is
// built or where it offers none.
const char* ReadProbe(std::function<std::string()> device::Device::Probes::*probe) {
    static std::string text;
    const auto* read = game ? &(game->Device().probes.*probe) : nullptr;
    text = read && *read ? (*read)() : std::string();
    return text.c_str();
}

} // namespace

// What the page calls to end the frame loop's sleep (page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void zarnelo_wake() {
    if (game) game->Wake();
}

// What window.zarnelo.dumpState() and windowName() read (page.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zarnelo_dump_state() {
    return ReadProbe(&device::Device::Probes::state);
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* zarnelo_window_name() {
    return ReadProbe(&device::Device::Probes::window);
}
// What window.zarnelo.openURL(url) asks: the address opened as the game opens its links, or
// refused (0) as they would be.
extern "C" EMSCRIPTEN_KEEPALIVE int zarnelo_open_url(const char* url) {
    return game && game->Device().OpenURL(url) ? 1 : 0;
}

int Run(const Application& application, device::CommandLine& line) {
    const device::RunOptions& options = line.Run();
    // The window is the page's canvas, as large as the page shows it.
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    VideoOptions videoOptions{application.name,
                              std::max(1, static_cast<int>(width)),
                              std::max(1, static_cast<int>(height)),
                              false,
                              false,
                              options.assetsDir.empty() ? application.assetsDir
                                                        : std::filesystem::path(options.assetsDir),
                              {}};
    std::string error;
    std::unique_ptr<Video> video = Video::Open(videoOptions, error);
    if (!video) {
        Log::Error(error);
        return 1;
    }
    std::unique_ptr<SdlDevice> device = SdlDevice::Open(application.name, options.dataDir, false, error);
    if (!device) {
        Log::Error(error);
        return 1;
    }
    game = new WebGame(application, options, std::move(video), std::move(device));
    emscripten_set_main_loop([] { game->Frame(); }, 0, false);
    return 0;
}

} // namespace engine::sdl
