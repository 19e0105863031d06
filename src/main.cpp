// The zarnelo executable: reads the command line, then runs the game's frame loop.

#include "common/CommonMath.h"
#include "content/developer/BenchScene.h"
#include "content/developer/DemoScene.h"
#include "content/developer/PieceGallery.h"
#include "content/developer/SoundExport.h"
#include "content/developer/TableView.h"
#include "content/scenes/AppScene.h"
#include "content/scenes/TutorialLayout.h"
#include "engine/core/Log.h"
#include "engine/device/CommandLine.h"
#include "engine/device/Version.h"
#include "engine/sdl/AssetPath.h"
#include "engine/sdl/Run.h"
#include "engine/ui/CanvasScaler.h"
#include "persistence/WindowSettings.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>
#include <string>

namespace {

using engine::device::CommandLine;
using engine::device::GameOption;

// Checks an option's value against a fixed list, matching exactly and with regard to case. An
// empty result means the value is accepted; otherwise it is the message for the player, for
// example "--lang is hu|en, not 'de'".
std::string OneOf(std::string_view value, std::initializer_list<std::string_view> allowed,
                  const char* option) {
    for (const std::string_view a : allowed)
        if (value == a) return {};
    std::string list;
    // The bar goes before every name but the first, so "1" and "2" become "1|2".
    for (const std::string_view a : allowed)
        list += (list.empty() ? "" : "|") + std::string(a);
    return std::string(option) + " is " + list + ", not '" + std::string(value) + "'";
}

// The options that decide the game a run plays: --record writes them into the recording.
constexpr bool RECORDED = true;

// The options the game reads for itself.
std::vector<GameOption> GameOptions() {
    // An entry holds the option's name, its value's form, the help text, a check that returns an
    // empty string or a complaint, and whether it is recorded. Options without a value have no
    // check. --fps, --dump-state and --export-sounds leave out RECORDED, as they change what is
    // shown or written but not the game played.
    return {
        {"--lang", "hu|en", "play in this language and keep it (else the saved one, or the system's)",
         [](std::string_view v) {
             return OneOf(v, {"hu", "en"}, "--lang");
         },
         RECORDED},
        {"--station", "N", "open station N at once (for testing)",
         [](std::string_view v) {
             // Only the range is checked here, not whether the station list has such a station.
             // AppOptionsOf parses the value again with the same bounds, so change both together.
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
        {"--explained", "",
         "play as one who has seen every first-time explanation: none pauses the game (a simulated game's "
         "recording has it), and kept",
         nullptr, RECORDED},
        {"--window", content::APP_WINDOWS, "open this window of the game at start (for screenshots)",
         [](std::string_view v) {
             // The help text shows content::APP_WINDOWS, but this list decides what is accepted; a
             // new window's name has to be in both.
             return OneOf(v, {"menu", "settings", "about", "pause", "gate", "info", "map", "rate", "share"},
                          "--window");
         },
         RECORDED},
        {"--fps", "", "show the measured frame rate and the share of the screen redrawn in a corner",
         nullptr},
        {"--debug", "",
         "start in debug mode: the parameter view (F1 hides it), the debug graphics and test buttons, "
         "every station open; a long press on the main menu's title leaves it and comes back",
         nullptr, RECORDED},
        {"--dump-state", "FILE",
         "write the table's state as text into FILE when the run ends (after --frames or a --replay)",
         [](std::string_view v) {
             // Only a missing name is refused here; whether the file can be written shows when the
             // run ends.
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

// The manual page's words beside the option table (zarnelo --manual-page; the build installs it).
engine::device::ManualText ManualText() {
    // The data path comes from the same ZARNELO_DATA_FROM_EXECUTABLE that main uses to find the
    // art, so the page follows the build's layout. The exit statuses describe what main returns
    // and must be changed along with it.
    return {
        "a pipe-loop puzzle game for one or two players",
        {"Drag pieces of pipe over the table, turn them and put them down. Closed loops fill with "
         "water, score, fall off the board and uncover the hidden picture. Each of the 45 stations is "
         "unlocked by completing the one before; the first begins with a short tutorial.",
         "The time bar empties as you play: each put refills it and running water charges it. Each time "
         "it runs out a life goes. Bricks block cells; lightning, the recycler and the bomb clear, lift "
         "or blast them; the shop in the header sells lives and pieces for points.",
         "Without options the game opens a window and its main menu, in the language of the system "
         "unless the settings or --lang say otherwise."},
        {{"FILES",
          {{"$XDG_DATA_HOME/Zarnelo/Settings.xml",
            "the options and the progress (~/.local/share/Zarnelo when XDG_DATA_HOME is not set; "
            "--data-dir moves the whole folder)"},
           {"$XDG_DATA_HOME/Zarnelo/Window.xml",
            "where the window stood, its size, whether it filled the screen, and whether losing the "
            "focus pauses a game"},
           {std::string(ZARNELO_DATA_FROM_EXECUTABLE) + "/zarnelo",
            "relative to the executable's folder: the art and the station list (--assets reads them "
            "from elsewhere)"}}},
         {"ENVIRONMENT",
          {{"XDG_DATA_HOME", "where the data folder lies; ~/.local/share when unset"},
           {"SDL_RENDER_DRIVER", "software draws with SDL's software renderer instead of OpenGL"}}},
         {"EXIT STATUS",
          {{"0", "the game ended as the player or the options asked"},
           {"1", "the game could not start, or a file it was asked to write could not be written"},
           {"2", "a wrong option, or a recording that cannot be replayed"}}}},
    };
}

// Expects a line that has already been parsed, because it takes the values as the checks in
// GameOptions left them. Options that were not given leave the language, the station and the
// number of players at the defaults of AppOptions.
content::AppOptions AppOptionsOf(const CommandLine& line, const std::filesystem::path& ownAssets) {
    content::AppOptions options;
    // The check lets only "hu" and "en" through, so anything but "hu" is English.
    if (const auto lang = line.Game("--lang"))
        options.language = *lang == "hu" ? i18n::Languages::Magyar : i18n::Languages::English;
    if (const auto station = line.Game("--station"))
        options.station = static_cast<int>(*CommandLine::ParseWhole(*station, 1, 9999));
    if (const auto players = line.Game("--players")) options.players = *players == "2" ? 2 : 1;
    // Any one of the three is enough: --record alone already counts as a chosen game.
    options.chosenGame = line.Run().seed || !line.Run().record.empty() || !line.Run().replay.empty();
    options.explained = line.Game("--explained").has_value();
    options.window = line.Game("--window").value_or("");
    options.showFPS = line.Game("--fps").has_value();
    options.debug = line.Game("--debug").has_value();
    options.dumpStateFile = line.Game("--dump-state").value_or("");
    // The station list lies with the art: --assets DIR brings its own.
    const std::string& assets = line.Run().assetsDir;
    // With "--assets art" this gives "art/stations.xml"; without the option the list is looked for
    // in ownAssets.
    options.stationList =
        ((assets.empty() ? ownAssets : std::filesystem::path(assets)) / "stations.xml").string();
    return options;
}

// Which scene the run shows: the game's own unless a view of its parts is asked for.
void BuildScene(const CommandLine& line, const std::filesystem::path& ownAssets, engine::Scene& scene,
                engine::device::Services& services) {
    // Seeded before anything is built, so that random numbers drawn while building already follow
    // the run's seed.
    common::CommonMath::Seed(services.seed);
    // The views are tried in a fixed order and the first one asked for wins: --demo together with
    // --table shows the demonstration scene.
    if (const auto bench = line.Game("--bench-scene")) {
        content::BuildBenchScene(scene, services, *bench == "animated");
        return;
    }
    if (line.Game("--demo")) {
        content::BuildDemoScene(scene, services);
        return;
    }
    if (line.Game("--pieces")) {
        // The gallery and the table view are built under a node, so they get their canvas here;
        // the other builders take the whole scene.
        engine::Node* canvas = scene.Root().AddChild("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
        content::BuildPieceGallery(*canvas, pieces::PieceColors{}, 0.5f);
        return;
    }
    if (line.Game("--table")) {
        engine::Node* canvas = scene.Root().AddChild("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
        // An option that was not given compares unequal to "2", so the table has one player by
        // default.
        content::BuildTableView(*canvas, services, line.Game("--players") == "2" ? 2 : 1);
        return;
    }
    // Only the game itself receives the AppOptions; options such as --station or --window
    // therefore change nothing in the views above.
    content::BuildAppScene(scene, services, AppOptionsOf(line, ownAssets));
}

} // namespace

// Deals with the command line first and opens the game last. A wrong option ends with 2; help,
// manual page and version print and end with 0; the sound export ends without running the game.
// What is left goes to the engine's Run.
int main(int argc, char** argv) {
    CommandLine line("zarnelo", GameOptions());
    // The first argument is the program's own name and is skipped.
    if (!line.Parse(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)))) {
        engine::Log::Error(line.Error());
        std::fputs("Try 'zarnelo --help' for the options.\n", stderr);
        return 2;
    }
    if (line.HelpWanted()) {
        // Requested text goes to stdout, where it can be piped, while the hint after a wrong
        // option goes to stderr.
        std::fputs(line.Usage().c_str(), stdout);
        return 0;
    }
    if (line.ManualPageWanted()) {
        // The output is the page itself, so nothing else may be printed to stdout on this path.
        std::fputs(line.ManualPage(ManualText(), engine::device::ApplicationVersion()).c_str(), stdout);
        return 0;
    }
    if (line.VersionWanted()) {
        std::printf("zarnelo %s\n", engine::device::ApplicationVersion());
        return 0;
    }
    // Returns before an Application is made; a failed export gives 1, as the manual page promises
    // for files that cannot be written.
    if (const auto folder = line.Game("--export-sounds")) return content::ExportSounds(*folder) ? 0 : 1;
    try {
        // The game's data lies where an installed game has it beside bin/; a build tree has the
        // same layout, so either can be moved.
        const std::filesystem::path data = engine::sdl::ExecutableFolder() / ZARNELO_DATA_FROM_EXECUTABLE;
        // Folds ".." by text alone, without looking at the disk: "/opt/bin/../share/zarnelo"
        // becomes "/opt/share/zarnelo".
        const std::filesystem::path assets = (data / "zarnelo").lexically_normal();
        // The callbacks let the engine ask for the scene and the window's place when it needs
        // them. The first one holds references to line and assets, which are locals of this
        // function and outlive the call to Run.
        const engine::sdl::Application application{
            "Zarnelo",
            assets,
            (data / "icons/hicolor/256x256/apps/zarnelo.png").lexically_normal(),
            [&line, &assets](engine::Scene& scene, engine::device::Services& services) {
                BuildScene(line, assets, scene, services);
            },
            [](const std::string& dataFolder) {
                persistence::WindowSettings& window = persistence::WindowSettings::The();
                // The file has to be loaded before Place is read, or the window would get the
                // place the settings held before loading.
                window.LoadFrom(dataFolder + "/" + persistence::WindowSettings::FILE_NAME);
                return window.Place;
            },
            content::TouchHandArt()};
        // What Run returns becomes the exit status of the program.
        return engine::sdl::Run(application, line);
    } catch (const std::exception& failure) {
        // Catches what is thrown while finding the data folder or running, so a failed start ends
        // with a logged message and status 1 instead of terminating the program abruptly.
        engine::Log::Error(failure.what());
        return 1;
    }
}
