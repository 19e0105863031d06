// What text costs the game as a whole: the first frame of a screen laid out and drawn with cold
// fonts, and the glyph atlases a recorded game leaves behind when every frame is drawn, as a
// live window draws them.

#include "CachedTextures.h"
#include "QuietDevice.h"
#include "content/scenes/AppScene.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/device/FramePacing.h"
#include "engine/input/InputRecording.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"
#include "engine/ui/Renderer.h"
#include "i18n/Trans.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using namespace engine;

// Counts the atlas pages made, beside what CachedTextures does.
class CountingTextures final : public bench_support::CachedTextures {
public:
    TextureId CreateTexture(PixelSize size) override {
        ++made;
        return CachedTextures::CreateTexture(size);
    }
    int made = 0;
};

// Builds the app scene quietly: start-up's log lines are not what is measured.
void BuildQuietly(Scene& scene, device::Services& services, const content::AppOptions& options) {
    Log::Sink previousSink = Log::SetSink([](LogLevel, std::string_view) {});
    content::BuildAppScene(scene, services, options);
    Log::SetSink(std::move(previousSink));
}

} // namespace

// The first frame of the play screen (station 5) and of the main menu at 1280 x 800 with fresh
// fonts: the scene built, one step (where labels that fit their text measure it) and the draw list
// built, with every label shaped and every glyph it shows rasterised and uploaded. With `fonts`
// false the same frame without any text, so the difference is what text costs.
static void BM_Text_FirstFrame(benchmark::State& state, std::optional<int> station, bool fonts) {
    std::string error;
    const auto video = sdl::Video::Open({"bench", 1280, 800, false, true, ZARNELO_ASSETS_DIR, {}}, error);
    if (!video) {
        state.SkipWithError(error.c_str());
        return;
    }
    device::FramePacing pacing;
    NullAudioDevice audio;
    content::AppOptions options;
    options.station = station;
    options.stationList = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";
    for (auto _ : state) {
        bench_support::QuietDevice device("zarnelo-text-bench");
        device::Services services{device, pacing, video->Textures(), audio, 3, true};
        std::optional<sdl::TtfFontSource> source;
        if (fonts) source.emplace(video->Textures());
        FontSource* previousFonts = FontSource::SetCurrent(source ? &*source : nullptr);
        {
            Scene scene({1280, 800});
            BuildQuietly(scene, services, options);
            Renderer renderer(video->Textures());
            DrawList list;
            scene.Step(1 / 60.0f);
            renderer.Build(scene.Root(), list);
            video->Textures().EndBuild();
            benchmark::DoNotOptimize(list);
        }
        FontSource::SetCurrent(previousFonts);
    }
}
BENCHMARK_CAPTURE(BM_Text_FirstFrame, PlayScreen, 5, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Text_FirstFrame, PlayScreenNoText, 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Text_FirstFrame, MainMenu, std::nullopt, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Text_FirstFrame, MainMenuNoText, std::nullopt, false)->Unit(benchmark::kMillisecond);

// A recorded game replayed with every frame drawn: the bytes of the glyph atlases (RGBA) after 20 s
// of play and at the end, and how many pages were made all along. Flying scores grow as they rise,
// so a font a pixel size would pile up pages here.
static void BM_Text_AtlasAfterPlay(benchmark::State& state, const char* recordingName) {
    std::ifstream file(std::string(ZARNELO_ASSETS_DIR) + "/../tests/e2e/recordings/" + recordingName);
    std::stringstream text;
    text << file.rdbuf();
    InputRecording recording;
    std::string error;
    if (!ParseInputRecording(text.str(), recording, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    content::AppOptions options;
    for (const auto& [name, value] : recording.options.value_or(std::vector<RecordedOption>{}))
        if (name == "--station") options.station = std::stoi(value);
    options.language = i18n::Languages::English;
    options.stationList = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";
    constexpr size_t BYTES_PER_PIXEL = 4;
    for (auto _ : state) {
        bench_support::QuietDevice device("zarnelo-text-bench");
        device::FramePacing pacing;
        NullAudioDevice audio;
        CountingTextures textures;
        device::Services services{device, pacing, textures, audio, recording.seed, true};
        sdl::TtfFontSource fonts(textures);
        FontSource* previousFonts = FontSource::SetCurrent(&fonts);
        {
            Scene scene(recording.frames[0].screenSize);
            BuildQuietly(scene, services, options);
            Renderer renderer(textures);
            DrawList list;
            double played = 0;
            for (const RecordedFrame& frame : recording.frames) {
                scene.SetScreenSize(frame.screenSize);
                scene.SetInput(frame.input);
                scene.Step(frame.seconds);
                renderer.Build(scene.Root(), list);
                fonts.EndBuild();
                const bool at20 = played < 20 && played + frame.seconds >= 20;
                played += frame.seconds;
                if (at20)
                    state.counters["atlas_MB_at_20s"] =
                        static_cast<double>(fonts.AtlasPixels() * BYTES_PER_PIXEL) / 1e6;
            }
            state.counters["atlas_MB_at_end"] =
                static_cast<double>(fonts.AtlasPixels() * BYTES_PER_PIXEL) / 1e6;
            state.counters["pages_made"] = textures.made;
            state.counters["played_s"] = played;
        }
        FontSource::SetCurrent(previousFonts);
    }
}
BENCHMARK_CAPTURE(BM_Text_AtlasAfterPlay, GameOver45, "gameover-station45.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Text_AtlasAfterPlay, Complete2, "complete-station2.txt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The pause dialog over a game of station 5, drawn for 10 s at 60 frames a second: pages made after
// the first frame (the dialog's labels stand still once it has opened, so none should be).
static void BM_Text_PagesWhilePaused(benchmark::State& state) {
    content::AppOptions options;
    options.station = 5;
    options.window = "pause";
    options.stationList = std::string(ZARNELO_ASSETS_DIR) + "/stations.xml";
    for (auto _ : state) {
        bench_support::QuietDevice device("zarnelo-text-bench");
        device::FramePacing pacing;
        NullAudioDevice audio;
        CountingTextures textures;
        device::Services services{device, pacing, textures, audio, 3, true};
        sdl::TtfFontSource fonts(textures);
        FontSource* previousFonts = FontSource::SetCurrent(&fonts);
        {
            Scene scene({1280, 800});
            BuildQuietly(scene, services, options);
            Renderer renderer(textures);
            DrawList list;
            int afterFirst = 0;
            for (int frame = 0; frame < 600; ++frame) {
                scene.Step(1 / 60.0f);
                renderer.Build(scene.Root(), list);
                fonts.EndBuild();
                if (frame == 0) afterFirst = textures.made;
            }
            state.counters["pages_made_after_first_frame"] = textures.made - afterFirst;
        }
        FontSource::SetCurrent(previousFonts);
    }
}
BENCHMARK(BM_Text_PagesWhilePaused)->Unit(benchmark::kMillisecond)->Iterations(1);
