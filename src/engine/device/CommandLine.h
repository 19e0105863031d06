#pragma once
// CommandLine: the options the engine understands (window, folders, headless runs, recording)
// and the ones the game adds for itself, each with its value check. The game's options are only
// checked and kept here; the game reads them back by name.

#include "engine/input/InputRecording.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// What the frame loop takes from the command line.
struct RunOptions {
    std::string dataDir;       // empty: the platform's private data folder
    std::string assetsDir;     // empty: the assets folder the build knows
    int width = 0, height = 0; // screen pixels; 0: the default window
    bool fullscreen = false;
    bool headless = false;      // no window, no sound device
    bool checkRedraw = false;   // headless: every frame drawn by regions and whole, compared
    int64_t frames = 0;         // stop after this many frames; 0: when the player quits
    std::string screenshot;     // the picture of the last frame, .png or .jpg
    std::string record, replay; // the game's input, frame by frame; a replay may end a headless run
    std::optional<uint64_t> seed;
    // A replay written as a video (.mp4 or .webm) and as a looping .gif, headless, cut to the
    // seconds from..to of the recording.
    std::string video, gif;
    std::optional<double> videoFrom, videoTo; // from the start, to the end
    bool hand = false; // a hand drawn where a finger or the mouse touches (always in a video)

    bool MakesVideo() const { return !video.empty() || !gif.empty(); }
};

// What a manual page says beside the options, in plain text: the page escapes it for troff.
struct ManualText {
    std::string summary;                  // the NAME line after "program - ", one line
    std::vector<std::string> description; // paragraphs
    struct Section {
        std::string heading; // "FILES"
        // A term and what it means; an empty term makes a plain paragraph.
        std::vector<std::pair<std::string, std::string>> items;
    };
    std::vector<Section> after; // the sections after OPTIONS
};

// An option of the game's own: "--players" taking "1|2".
struct GameOption {
    std::string name;
    std::string valueName; // empty for a flag
    std::string help;
    // The error for a bad value, or "" when the value is good. Not called for flags.
    std::function<std::string(std::string_view)> check;
    // It decides the game a run plays (which station, how many players, ...): --record writes it
    // into the recording, and --replay takes it from there. Its values have no spaces.
    bool recorded = false;
};

class CommandLine {
public:
    // program: the executable's name, for the usage line.
    explicit CommandLine(std::string program, std::vector<GameOption> gameOptions = {});
    CommandLine(const CommandLine&) = delete; // the option table points into this object
    CommandLine& operator=(const CommandLine&) = delete;

    // Reads the arguments after the program's name. False when something is wrong; Error() then
    // says what, in words for the player.
    bool Parse(std::span<const char* const> args);
    const std::string& Error() const { return error; }

    bool HelpWanted() const { return help; }
    bool VersionWanted() const { return version; }
    bool ManualPageWanted() const { return manualPage; }
    const RunOptions& Run() const { return run; }
    // A game option's value ("" for a flag); nothing when it was not given.
    std::optional<std::string> Game(const std::string& name) const;

    // The recorded game options given, in the order of the option table.
    std::vector<RecordedOption> RecordedOptions() const;
    // A replay plays with what its recording was made with: its recorded game options (unless it
    // is too old to say) and the screen size of its first frame. Those not given are taken from
    // it; one given otherwise is refused, and the error says which.
    std::string TakeFromRecording(const InputRecording& recording);

    // The --help text, every option with its value and what it does.
    std::string Usage() const;
    // The same table as a manual page of section 6 (games) in troff: NAME, SYNOPSIS, DESCRIPTION,
    // OPTIONS, then text.after. The build makes the installed page from it, so the two never differ.
    std::string ManualPage(const ManualText& text, std::string_view programVersion) const;

    // value within min..max, written as plain decimal digits (a leading '-' for negatives).
    static std::optional<int64_t> ParseWhole(std::string_view text, int64_t min, int64_t max);

private:
    struct Option {
        std::string name, valueName, help;
        std::function<std::string(std::string_view)> apply; // error or ""
        bool recorded = false;
    };

    std::string CheckTogether() const;

    std::string program;
    std::vector<Option> options;
    std::map<std::string, std::string, std::less<>> gameValues;
    RunOptions run;
    bool help = false, version = false, manualPage = false;
    std::string error;
};

} // namespace engine::device
