#include "QuietDevice.h"
#include "content/scenes/AppScene.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/device/FramePacing.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"
#include "engine/ui/DrawDamage.h"
#include "engine/ui/Renderer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The game on a hidden 1080 x 1920 window, opened on a window of the shell or at a station.
struct AppFrame {
    std::unique_ptr<engine::sdl::Video> video;
    std::optional<engine::sdl::TtfFontSource> fonts;
    engine::FontSource* previousFonts = nullptr;
    bench_support::QuietDevice device{"zarnelo-bench"};
    engine::device::FramePacing pacing;
    engine::NullAudioDevice audio;
    std::optional<engine::Scene> scene;
    std::optional<engine::Renderer> renderer;
    engine::DrawList list;
    engine::DrawDamage damage;
    std::string error;

    AppFrame(const char* window, std::optional<int> station) {
        video = engine::sdl::Video::Open({"bench", 1080, 1920, false, true, ZARNELO_ASSETS_DIR, {}}, error);
        if (!video) return;
        fonts.emplace(video->Textures());
        previousFonts = engine::FontSource::SetCurrent(&*fonts);
        engine::device::Services services{device, pacing, video->Textures(), audio, 1, true};
        scene.emplace(engine::Vec2{1080, 1920});
        content::AppOptions options;
        options.window = window;
        options.station = station;
        options.stationList = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";
        // Start-up's lines (the first settings file, the table's start) are not what we measure.
        engine::Log::Sink previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        content::BuildAppScene(*scene, services, options);
        engine::Log::SetSink(std::move(previousSink));
        renderer.emplace(video->Textures());
    }
    ~AppFrame() {
        scene.reset(); // its labels use the fonts
        if (fonts) engine::FontSource::SetCurrent(previousFonts);
    }
    AppFrame(const AppFrame&) = delete;
    AppFrame& operator=(const AppFrame&) = delete;

    // What the frame loop does for a frame, short of drawing: the input, the scene's step, the
    // draw list built and compared with the last one.
    const std::vector<engine::DamageRect>& Step() {
        scene->SetInput({});
        scene->Step(0.05f);
        renderer->Build(scene->Root(), list);
        video->Textures().EndBuild();
        return damage.Update(list, {1080, 1920}, video->Textures());
    }
};

} // namespace

// What one frame of the game costs on the play screen at the start of a game, on the map, and while a
// window of the shell stands still over the paused game: the input, the scene's step, the draw list
// built and compared region by region with the last one (the loop then finds a still screen
// unchanged and neither draws nor presents). Goal: under 100 us, and at the 20 frames a second a
// still screen asks for far below 1% of a core.
static void BM_AppScene_StillFrame(benchmark::State& state, const char* window, std::optional<int> station) {
    AppFrame frame(window, station);
    if (!frame.video) return state.SkipWithError(frame.error.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(frame.Step().data());
    state.counters["triangles"] = static_cast<double>(frame.list.Indices().size() / 3);
    state.counters["vertices"] = static_cast<double>(frame.list.Vertices().size());
}
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, PlayScreen, "", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, MapWindow, "map", std::nullopt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, SettingsWindow, "settings", std::nullopt)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, AboutWindow, "about", std::nullopt)->Unit(benchmark::kMicrosecond);

// The region diff alone of the play screen's draw list at the start of a game. Goal: under 50 us.
static void BM_AppScene_PlayScreenRegionDiff(benchmark::State& state) {
    AppFrame frame("", 1);
    if (!frame.video) return state.SkipWithError(frame.error.c_str());
    for (int i = 0; i < 10; ++i)
        frame.Step(); // past the opening's first frames
    for (auto _ : state)
        benchmark::DoNotOptimize(
            frame.damage.Update(frame.list, {1080, 1920}, frame.video->Textures()).data());
    state.counters["triangles"] = static_cast<double>(frame.list.Indices().size() / 3);
}
BENCHMARK(BM_AppScene_PlayScreenRegionDiff)->Unit(benchmark::kMicrosecond);
