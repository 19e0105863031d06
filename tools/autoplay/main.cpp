// zarnelo-autoplay: plays the game headless with the mouse and writes what it did as a recording
// that `zarnelo --replay` plays back to the same end.
//
//   zarnelo-autoplay --goal complete|gameover|journey --record FILE [--marks FILE]
//                    [--station N] [--players 1|2] [--lang hu|en] [--seed N] [--size WxH]
//                    [--data-dir DIR] [--dump-state FILE] [--max-frames N]
//
// The scene is the game's own, built on the same backends the executable uses headless (SDL's
// dummy video, the TrueType fonts, the silent audio device), with the seed, the screen size, the
// frame length and the --station, --players and --lang it played written into the recording.
// Replay it with a --data-dir as fresh as this run's. --marks lists moments worth a screenshot as
// "<frames> <name>": replay with --frames <frames> to see them.

#include "AutoPlayer.h"

#include "common/CommonMath.h"
#include "content/scenes/AppScene.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/device/FramePacing.h"
#include "engine/device/Services.h"
#include "engine/input/InputRecording.h"
#include "engine/sdl/AssetPath.h"
#include "engine/sdl/SdlDevice.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float FRAME_SECONDS = 1.0f / 32; // exact in binary: the play time adds up without error

struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { SDL_Quit(); }
};

int Usage(const std::string& why) {
    std::fprintf(
        stderr,
        "zarnelo-autoplay: %s\nusage: zarnelo-autoplay --goal complete|gameover|journey --record FILE "
        "[--marks FILE] [--station N] [--players 1|2] [--lang hu|en] [--seed N] [--size WxH] "
        "[--data-dir DIR] [--dump-state FILE] [--max-frames N]\n",
        why.c_str());
    return 2;
}

int Play(const std::map<std::string, std::string>& args) {
    const auto arg = [&args](const std::string& name, const std::string& fallback) {
        const auto found = args.find(name);
        return found == args.end() ? fallback : found->second;
    };
    const std::string goalName = arg("--goal", "");
    const autoplay::Goal goal = goalName == "gameover"  ? autoplay::Goal::GameOver
                                : goalName == "journey" ? autoplay::Goal::Journey
                                                        : autoplay::Goal::Complete;
    if (goalName != "complete" && goalName != "gameover" && goalName != "journey") return Usage("no --goal");
    const std::string record = arg("--record", "");
    if (record.empty()) return Usage("no --record");
    const uint64_t seed = std::stoull(arg("--seed", "7"));
    int width = 540, height = 960;
    if (std::sscanf(arg("--size", "540x960").c_str(), "%dx%d", &width, &height) != 2)
        return Usage("bad --size");
    const int64_t maxFrames = std::stoll(arg("--max-frames", "20000"));

    const SdlSession session;
    std::string error;
    const std::filesystem::path assets =
        (engine::sdl::ExecutableFolder() / ZARNELO_ASSETS_FROM_EXECUTABLE).lexically_normal();
    engine::sdl::VideoOptions videoOptions{"Zarnelo", width, height, false, true, assets, {}};
    const std::unique_ptr<engine::sdl::Video> video = engine::sdl::Video::Open(videoOptions, error);
    if (!video) return Usage(error);
    const std::unique_ptr<engine::sdl::SdlDevice> device =
        engine::sdl::SdlDevice::Open("Zarnelo", arg("--data-dir", ""), true, error);
    if (!device) return Usage(error);
    // The options of the game it plays, recorded by the names the game's own recorder uses.
    std::vector<engine::RecordedOption> played;
    for (const char* name : {"--lang", "--station", "--players"})
        if (const std::string value = arg(name, ""); !value.empty()) played.emplace_back(name, value);
    engine::InputRecorder recorder;
    if (!recorder.Open(record, seed, played)) return 1;

    engine::sdl::TtfFontSource fonts(video->Textures());
    engine::FontSource* previousFonts = engine::FontSource::SetCurrent(&fonts);
    engine::NullAudioDevice audio;
    engine::device::FramePacing pacing;
    bool ok = false;
    {
        engine::Scene scene(video->ScreenSize());
        engine::device::Services services{*device, pacing, video->Textures(), audio, seed, true};
        // As the executable builds its scene (src/main.cpp).
        common::CommonMath::Seed(seed);
        content::AppOptions options;
        if (const std::string lang = arg("--lang", ""); !lang.empty())
            options.language = lang == "hu" ? i18n::Languages::Magyar : i18n::Languages::English;
        if (const std::string station = arg("--station", ""); !station.empty())
            options.station = std::stoi(station);
        if (const std::string players = arg("--players", ""); !players.empty())
            options.players = players == "2" ? 2 : 1;
        options.dumpStateFile = arg("--dump-state", "");
        options.stationList = (assets / "stations.xml").string();
        content::BuildAppScene(scene, services, options);

        autoplay::AutoPlayer player(scene, goal);
        int64_t frames = 0;
        for (; frames < maxFrames && !player.Done(); ++frames) {
            engine::InputSnapshot input = player.NextInput();
            recorder.Write({FRAME_SECONDS, video->ScreenSize(), input});
            scene.SetScreenSize(video->ScreenSize());
            scene.SetInput(std::move(input));
            scene.Step(FRAME_SECONDS);
        }
        device->QuitAsked.Invoke();
        if (const std::string marks = arg("--marks", ""); !marks.empty()) {
            std::ofstream out(marks, std::ios::binary | std::ios::trunc);
            for (const auto& [at, name] : player.Marks())
                out << at << ' ' << name << '\n';
        }
        ok = player.Done() && !player.Failed();
        if (player.Failed()) engine::Log::Error("autoplay: " + player.Failure());
        if (!player.Done())
            engine::Log::Error("autoplay: the goal was not reached in " + std::to_string(frames) + " frames");
        engine::Log::Info("autoplay: " + std::to_string(frames) + " frames");
    }
    engine::FontSource::SetCurrent(previousFonts);
    return recorder.Close() && ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    if (argc % 2 == 0) return Usage("every option takes a value");
    try {
        return Play(args);
    } catch (const std::exception& failure) {
        engine::Log::Error(failure.what());
        return 1;
    }
}
