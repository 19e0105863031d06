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

// What one frame of the game costs on the play screen at the start of a game, and while a window of
// the shell stands still over the paused game: the scene's step and the draw list built and hashed
// (the loop then finds a still screen unchanged and neither draws nor presents). At the 20 frames a
// second a still screen asks for, 20 of these must stay far below 1% of a core (500 us).
static void BM_AppScene_StillFrame(benchmark::State& state, const char* window) {
    std::string error;
    const auto video =
        engine::sdl::Video::Open({"bench", 1080, 1920, false, true, ZARNELO_ASSETS_DIR, {}}, error);
    if (!video) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::sdl::TtfFontSource fonts(video->Textures());
    engine::FontSource* previousFonts = engine::FontSource::SetCurrent(&fonts);
    QuietDevice device;
    std::filesystem::create_directories(device.folder);
    engine::device::FramePacing pacing;
    engine::NullAudioDevice audio;
    engine::device::Services services{device, pacing, video->Textures(), audio, 1, true};
    {
        engine::Scene scene({1080, 1920});
        content::AppOptions options;
        options.window = window;
        options.stationList = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";
        // Start-up's lines (the first settings file, the table's start) are not what we measure.
        engine::Log::Sink previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        content::BuildAppScene(scene, services, options);
        engine::Log::SetSink(std::move(previousSink));
        engine::Renderer renderer(video->Textures());
        engine::DrawList list;
        for (auto _ : state) {
            scene.Step(0.05f);
            renderer.Build(scene.Root(), list);
            video->Textures().EndBuild();
            benchmark::DoNotOptimize(list.Hash());
        }
    }
    engine::FontSource::SetCurrent(previousFonts);
}
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, PlayScreen, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, SettingsWindow, "settings")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AppScene_StillFrame, AboutWindow, "about")->Unit(benchmark::kMicrosecond);
