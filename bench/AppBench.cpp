#include "content/AppScene.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/device/FramePacing.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"
#include "engine/ui/Renderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

// A machine that is asked nothing during these frames.
class QuietDevice final : public engine::device::Device {
public:
    std::string DataFolder() const override { return folder; }
    std::string SystemLanguage() const override { return "en"; }
    engine::device::Platform GetPlatform() const override { return engine::device::Platform::Linux; }
    std::string DeviceModel() const override { return "bench"; }
    std::string OperatingSystem() const override { return "bench"; }
    std::string DeviceIdentifier() const override { return "00000000000000000000000000000000"; }
    bool OpenURL(const std::string&) override { return true; }
    void Share(const engine::device::ShareRequest&) override {}
    void CaptureScreen(std::function<void(const engine::device::PixelImage&)>) override {}
    bool SaveImage(const engine::device::PixelImage&, const std::string&) override { return true; }
    void Quit() override {}

    std::string folder = (std::filesystem::temp_directory_path() / "zarnelo-bench").string();
};

} // namespace

// The services of a headless run (SDL's software renderer, no window, no sound) with fonts of its own,
// so its first frame finds no glyph ready.
struct HeadlessRun {
    std::string error;
    std::unique_ptr<engine::sdl::Video> video =
        engine::sdl::Video::Open({"bench", 1080, 1920, false, true, ZARNELO_ASSETS_DIR, {}}, error);
    std::optional<engine::sdl::TtfFontSource> fonts;
    engine::FontSource* previousFonts = nullptr;
    QuietDevice device;
    engine::device::FramePacing pacing;
    engine::NullAudioDevice audio;
    std::optional<engine::device::Services> services;

    HeadlessRun() {
        if (!video) return;
        fonts.emplace(video->Textures());
        previousFonts = engine::FontSource::SetCurrent(&*fonts);
        std::filesystem::create_directories(device.folder);
        services.emplace(engine::device::Services{device, pacing, video->Textures(), audio, 1, true});
    }
    ~HeadlessRun() {
        if (fonts) engine::FontSource::SetCurrent(previousFonts);
    }
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    void Build(engine::Scene& scene, const char* window, std::optional<int> station) {
        content::AppOptions options;
        options.window = window;
        options.station = station;
        options.stationList = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";
        // Start-up's lines (the first settings file, the table's start) are not what we measure.
        engine::Log::Sink previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        content::BuildAppScene(scene, *services, options);
        engine::Log::SetSink(std::move(previousSink));
    }
};

// What one frame of the game costs on the play screen at the start of a game, on the map, and while a
// window of the shell stands still over the paused game: the scene's step and the draw list built and hashed
// (the loop then finds a still screen unchanged and neither draws nor presents). At the 20 frames a
// second a still screen asks for, 20 of these must stay far below 1% of a core (500 us).
static void BM_AppScene_StillFrame(benchmark::State& state, const char* window, std::optional<int> station) {
    HeadlessRun run;
    if (!run.video) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    engine::Scene scene({1080, 1920});
    run.Build(scene, window, station);
    engine::Renderer renderer(run.video->Textures());
    engine::DrawList list;
    for (auto _ : state) {
        scene.Step(0.05f);
        renderer.Build(scene.Root(), list);
        run.video->Textures().EndBuild();
        benchmark::DoNotOptimize(list.Hash());
    }
}
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, PlayScreen, "", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, MapWindow, "map", std::nullopt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, SettingsWindow, "settings", std::nullopt)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, AboutWindow, "about", std::nullopt)->Unit(benchmark::kMicrosecond);

// The game's own share of start-up, from nothing to the first complete frame's draw list: the scene
// built, its first step, every label laid out with cold fonts and every sprite rasterised. The
// window, the renderer and the drawing itself are not in it.
static void BM_AppScene_FirstFrame(benchmark::State& state, const char* window, std::optional<int> station) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<HeadlessRun>();
        if (!run->video) {
            state.SkipWithError(run->error.c_str());
            return;
        }
        state.ResumeTiming();
        {
            engine::Scene scene({1080, 1920});
            run->Build(scene, window, station);
            scene.Step(1 / 60.0f);
            engine::Renderer renderer(run->video->Textures());
            engine::DrawList list;
            renderer.Build(scene.Root(), list);
            run->video->Textures().EndBuild();
            benchmark::DoNotOptimize(list.Hash());
            state.PauseTiming();
        }
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_AppScene_FirstFrame, MainMenu, "", std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AppScene_FirstFrame, PlayScreen, "", 5)->Unit(benchmark::kMillisecond);
