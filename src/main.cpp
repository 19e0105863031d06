// The zarnelo executable: reads the command line, then runs the game's frame loop.

#include "common/CommonMath.h"
#include "content/BenchScene.h"
#include "content/DemoScene.h"
#include "content/PieceGallery.h"
#include "content/SoundExport.h"
#include "content/TableView.h"
#include "engine/core/Log.h"
#include "engine/device/CommandLine.h"
#include "engine/device/Version.h"
#include "engine/sdl/Run.h"
#include "engine/ui/CanvasScaler.h"

#include <cstdio>
#include <exception>
#include <span>
#include <string>

namespace {

using engine::device::CommandLine;
using engine::device::GameOption;

std::string OneOf(std::string_view value, std::initializer_list<std::string_view> allowed,
                  const char* option) {
    for (const std::string_view a : allowed)
        if (value == a) return {};
    std::string list;
    for (const std::string_view a : allowed)
        list += (list.empty() ? "" : "|") + std::string(a);
    return std::string(option) + " is " + list + ", not '" + std::string(value) + "'";
}

// The options the game reads for itself.
std::vector<GameOption> GameOptions() {
    return {
        {"--lang", "hu|en", "the language to start in (else the system's)",
         [](std::string_view v) {
             return OneOf(v, {"hu", "en"}, "--lang");
         }},
        {"--station", "N", "start at station N",
         [](std::string_view v) {
             return CommandLine::ParseWhole(v, 1, 9999)
                        ? ""
                        : std::string("--station needs a whole number from 1 to 9999");
         }},
        {"--players", "1|2", "how many play on this screen",
         [](std::string_view v) {
             return OneOf(v, {"1", "2"}, "--players");
         }},
        {"--demo", "", "show the engine's demonstration scene instead of the game", nullptr},
        {"--pieces", "", "show every piece of the catalogue, half full of water, instead of the game",
         nullptr},
        {"--table", "", "show a table in the middle of a game, played by a short script, instead of the game",
         nullptr},
        {"--export-sounds", "DIR", "write every sound of the game as a WAV file into DIR, then exit",
         [](std::string_view v) {
             return v.empty() ? std::string("--export-sounds needs a folder") : std::string();
         }},
        {"--bench-scene", "still|animated",
         "show a measuring scene instead of the game (tools/measure-cpu.sh)",
         [](std::string_view v) {
             return OneOf(v, {"still", "animated"}, "--bench-scene");
         }},
    };
}

// Which scene the run shows. The game's own scene takes the empty canvas's place.
void BuildScene(const CommandLine& line, engine::Scene& scene, engine::device::Services& services) {
    common::CommonMath::Seed(services.seed);
    if (const auto bench = line.Game("--bench-scene")) {
        content::BuildBenchScene(scene, services, *bench == "animated");
        return;
    }
    if (line.Game("--demo")) {
        content::BuildDemoScene(scene, services);
        return;
    }
    engine::Node* canvas = scene.Root().AddChild("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
    if (line.Game("--pieces")) content::BuildPieceGallery(*canvas, pieces::PieceColors{}, 0.5f);
    if (line.Game("--table"))
        content::BuildTableView(*canvas, services, line.Game("--players") == "2" ? 2 : 1);
}

} // namespace

int main(int argc, char** argv) {
    CommandLine line("zarnelo", GameOptions());
    if (!line.Parse(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)))) {
        engine::Log::Error(line.Error());
        std::fputs("Try 'zarnelo --help' for the options.\n", stderr);
        return 2;
    }
    if (line.HelpWanted()) {
        std::fputs(line.Usage().c_str(), stdout);
        return 0;
    }
    if (line.VersionWanted()) {
        std::printf("zarnelo %s\n", engine::device::ApplicationVersion());
        return 0;
    }
    if (const auto folder = line.Game("--export-sounds")) return content::ExportSounds(*folder) ? 0 : 1;
    try {
        const engine::sdl::Application application{
            "Zarnelo", ZARNELO_ASSETS_DIR, [&line](engine::Scene& scene, engine::device::Services& services) {
                BuildScene(line, scene, services);
            }};
        return engine::sdl::Run(application, line.Run());
    } catch (const std::exception& failure) {
        engine::Log::Error(failure.what());
        return 1;
    }
}
