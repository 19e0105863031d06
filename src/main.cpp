// The zarnelo executable: reads the command line, then runs the game's frame loop.

#include "common/CommonMath.h"
#include "content/AppScene.h"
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

// The options that decide the game a run plays: --record writes them into the recording.
constexpr bool RECORDED = true;

// The options the game reads for itself.
std::vector<GameOption> GameOptions() {
    return {
        {"--lang", "hu|en", "play in this language and keep it (else the saved one, or the system's)",
         [](std::string_view v) {
             return OneOf(v, {"hu", "en"}, "--lang");
         },
         RECORDED},
        {"--station", "N", "open station N at once (for testing)",
         [](std::string_view v) {
             return CommandLine::ParseWhole(v, 1, 9999)
                        ? ""
                        : std::string("--station needs a whole number from 1 to 9999");
         },
         RECORDED},
        {"--players", "1|2", "how many play on this screen",
         [](std::string_view v) {
             return OneOf(v, {"1", "2"}, "--players");
         },
         RECORDED},
        {"--window", content::APP_WINDOWS, "open this window of the game at start (for screenshots)",
         [](std::string_view v) {
             return OneOf(v, {"menu", "settings", "about", "pause", "gate", "info", "map", "rate", "share"},
                          "--window");
         },
         RECORDED},
        {"--fps", "", "show the measured frame rate and the share of the screen redrawn in a corner",
         nullptr},
        {"--dump-state", "FILE",
         "write the table's state as text into FILE when the run ends (after --frames or a --replay)",
         [](std::string_view v) {
             return v.empty() ? std::string("--dump-state needs a file") : std::string();
         }},
        {"--demo", "", "show the engine's demonstration scene instead of the game", nullptr, RECORDED},
        {"--pieces", "", "show every piece of the catalogue, half full of water, instead of the game",
         nullptr, RECORDED},
        {"--table", "", "show a table in the middle of a game, played by a short script, instead of the game",
         nullptr, RECORDED},
        {"--export-sounds", "DIR", "write every sound of the game as a WAV file into DIR, then exit",
         [](std::string_view v) {
             return v.empty() ? std::string("--export-sounds needs a folder") : std::string();
         }},
        {"--bench-scene", "still|animated",
         "show a measuring scene instead of the game (tools/measure-cpu.sh)",
         [](std::string_view v) {
             return OneOf(v, {"still", "animated"}, "--bench-scene");
         },
         RECORDED},
    };
}

content::AppOptions AppOptionsOf(const CommandLine& line) {
    content::AppOptions options;
    if (const auto lang = line.Game("--lang"))
        options.language = *lang == "hu" ? i18n::Languages::Magyar : i18n::Languages::English;
    if (const auto station = line.Game("--station"))
        options.station = static_cast<int>(*CommandLine::ParseWhole(*station, 1, 9999));
    if (const auto players = line.Game("--players")) options.players = *players == "2" ? 2 : 1;
    options.window = line.Game("--window").value_or("");
    options.showFPS = line.Game("--fps").has_value();
    options.dumpStateFile = line.Game("--dump-state").value_or("");
    // The station list lies with the art: --assets DIR brings its own.
    const std::string& assets = line.Run().assetsDir;
    options.stationList = (assets.empty() ? std::string(ZARNELO_ASSETS_DIR) : assets) + "/stations.xml";
    return options;
}

// Which scene the run shows: the game's own unless a view of its parts is asked for.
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
    if (line.Game("--pieces")) {
        engine::Node* canvas = scene.Root().AddChild("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
        content::BuildPieceGallery(*canvas, pieces::PieceColors{}, 0.5f);
        return;
    }
    if (line.Game("--table")) {
        engine::Node* canvas = scene.Root().AddChild("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
        content::BuildTableView(*canvas, services, line.Game("--players") == "2" ? 2 : 1);
        return;
    }
    content::BuildAppScene(scene, services, AppOptionsOf(line));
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
            "Zarnelo", ZARNELO_ASSETS_DIR, ZARNELO_ICON_FILE,
            [&line](engine::Scene& scene, engine::device::Services& services) {
                BuildScene(line, scene, services);
            }};
        return engine::sdl::Run(application, line);
    } catch (const std::exception& failure) {
        engine::Log::Error(failure.what());
        return 1;
    }
}
