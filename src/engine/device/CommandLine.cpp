/*
 * Turns the program's arguments into run settings and stored game values by way of one table of
 * options. The constructor builds the table, each entry carrying a closure that checks a value and
 * writes it into this object; Parse finds entries by name and runs those closures, then checks the
 * combination. For a replay, TakeFromRecording comes after Parse and feeds recorded values through
 * the same closures. The help text and the manual page are printed from the same table, so a new
 * entry shows up in both.
 */
#include "engine/device/CommandLine.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::device {

namespace {

// Compares backwards from the last character and lowers only the letters of text, so end must be
// given in lower case: "SHOT.PNG" ends with ".png".
bool EndsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

// Seconds of a recording: a plain non-negative decimal ("12", "3.5").
std::optional<double> ParseSeconds(std::string_view text) {
    // strtod alone would also take signs, exponents, hexadecimal, "inf" and leading spaces;
    // allowing only digits and dots keeps them out.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // "1.2.3" stops at the second dot and "." converts nothing, so both leave end short of the
    // text. A number too large for a double becomes infinity and is refused here.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string NeedsWhole(std::string_view option, int64_t min, int64_t max) {
    return Format("{0} needs a whole number from {1} to {2}", option, min, max);
}

// Plain text as troff shows it: a backslash and a minus sign spelled out, and no line taken for a
// request.
std::string Troff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        // \& prints nothing but keeps the dot or quote from being the first character of the line,
        // where troff would read a request: ".mp4" becomes "\&.mp4".
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

} // namespace

std::optional<int64_t> CommandLine::ParseWhole(std::string_view text, int64_t min, int64_t max) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no plus sign. It stops early on "12a", which the
    // comparison with end catches, and reports a number beyond int64_t as a failure.
    if (failure != std::errc() || stop != end || text.empty() || value < min || value > max)
        return std::nullopt;
    return value;
}

CommandLine::CommandLine(std::string program_, std::vector<GameOption> gameOptions)
    : program(std::move(program_)) {
    // These four helpers make the closures of the table. Capturing target by reference binds to
    // the member passed in, not to the helper's parameter, so a closure stays valid after its
    // helper has returned and for as long as this object lives.
    const auto flag = [](bool& target) {
        return [&target](std::string_view) {
            target = true;
            return std::string();
        };
    };
    const auto text = [](std::string& target) {
        return [&target](std::string_view value) {
            target = value;
            return std::string();
        };
    };
    // option is kept as a bare pointer, so it must outlive the table; the calls below pass string
    // literals.
    const auto file = [](const char* option, std::string& target) {
        return [option, &target](std::string_view value) {
            target = value;
            return value.empty() ? Format("{0} needs a file", option) : std::string();
        };
    };
    const auto seconds = [](const char* option, std::optional<double>& target) {
        return [option, &target](std::string_view value) {
            target = ParseSeconds(value);
            return target ? std::string() : Format("{0} needs seconds (like 12.5), not '{1}'", option, value);
        };
    };
    options = {
        {"--help", "", "show this text and exit", flag(help)},
        {"--version", "", "show the version and exit", flag(version)},
        {"--manual-page", "", "write the manual page (troff) to the standard output and exit",
         flag(manualPage)},
        {"--data-dir", "DIR", "keep settings and progress in DIR instead of the user's data folder",
         text(run.dataDir)},
        {"--assets", "DIR",
         "read the art and the station list from DIR instead of the game's own assets folder",
         text(run.assetsDir)},
        {"--size", "WxH", "open a window of W x H pixels (portrait or landscape, 1..16384 each)",
         [this](std::string_view value) {
             // "800x600" splits at the first x into 800 and 600. Without an x, substr takes the
             // whole text as the width and the height stays empty, so the value is refused;
             // "800x600x2" fails because "600x2" is no whole number.
             const size_t x = value.find('x');
             const auto w = ParseWhole(value.substr(0, x), 1, 16384);
             const auto h =
                 x == std::string_view::npos ? std::nullopt : ParseWhole(value.substr(x + 1), 1, 16384);
             if (!w || !h) return Format("--size needs WxH with W and H from 1 to 16384, not '{0}'", value);
             run.width = static_cast<int>(*w);
             run.height = static_cast<int>(*h);
             return std::string();
         }},
        {"--fullscreen", "", "fill the whole screen", flag(run.fullscreen)},
        {"--seed", "N", "seed the random generator with N (0..2^64-1), to play a game again",
         [this](std::string_view value) {
             // Parsed as unsigned here rather than by ParseWhole, whose int64_t ends at 2^63-1,
             // half the range of a seed. A minus sign is refused.
             uint64_t seed = 0;
             const char* end = value.data() + value.size();
             const auto [stop, failure] = std::from_chars(value.data(), end, seed);
             if (failure != std::errc() || stop != end || value.empty())
                 return std::string("--seed needs a whole number from 0 to 18446744073709551615");
             run.seed = seed;
             return std::string();
         }},
        {"--headless", "", "run with no window and no sound (needs --frames or --replay)",
         flag(run.headless)},
        {"--check-redraw", "",
         "with --headless: draw every frame by its changed regions and whole, and fail where they differ",
         flag(run.checkRedraw)},
        {"--frames", "N", "stop after N frames",
         [this](std::string_view value) {
             // Zero is refused because run.frames == 0 stands for a run without a frame limit.
             const auto frames = ParseWhole(value, 1, 1'000'000'000);
             if (!frames) return NeedsWhole("--frames", 1, 1'000'000'000);
             run.frames = *frames;
             return std::string();
         }},
        {"--screenshot", "FILE.png", "write what the screen shows after the last frame (.png or .jpg)",
         [this](std::string_view value) {
             if (!EndsWith(value, ".png") && !EndsWith(value, ".jpg") && !EndsWith(value, ".jpeg"))
                 return Format("--screenshot writes a .png or .jpg file, not '{0}'", value);
             run.screenshot = value;
             return std::string();
         }},
        {"--record", "FILE",
         "write the seed, the options of the game, every frame's length and input to FILE",
         file("--record", run.record)},
        {"--replay", "FILE",
         "play a recorded game again, frame by frame, with the options and the size it was recorded with "
         "(giving other ones is an error)",
         file("--replay", run.replay)},
        {"--video", "FILE.mp4",
         "with --replay: write the replayed game as a video (.mp4 or .webm, made by ffmpeg), headless",
         [this](std::string_view value) {
             if (!EndsWith(value, ".mp4") && !EndsWith(value, ".webm"))
                 return Format("--video writes a .mp4 or .webm file, not '{0}'", value);
             run.video = value;
             return std::string();
         }},
        {"--gif", "FILE.gif",
         "with --replay: write the replayed game as a small looping GIF (made by ffmpeg), headless",
         [this](std::string_view value) {
             if (!EndsWith(value, ".gif")) return Format("--gif writes a .gif file, not '{0}'", value);
             run.gif = value;
             return std::string();
         }},
        {"--video-from", "S", "start the video or GIF at S seconds of the recording",
         seconds("--video-from", run.videoFrom)},
        {"--video-to", "S", "end the video or GIF at S seconds of the recording",
         seconds("--video-to", run.videoTo)},
        {"--hand", "",
         "draw a hand where each finger or the mouse touches, pressing shown (a video always has it)",
         flag(run.hand)},
    };
    // Game options join the same table after the engine's own. Lookups take the first match, so a
    // game option that shares an engine option's name is never reached.
    for (GameOption& game : gameOptions)
        options.push_back({game.name, game.valueName, game.help,
                           [this, name = game.name, check = std::move(game.check),
                            isFlag = game.valueName.empty()](std::string_view value) {
                               if (!isFlag && check)
                                   if (std::string problem = check(value); !problem.empty()) return problem;
                               // Stored only once the check has passed; giving the option again
                               // replaces the value. A flag stores an empty string, and its
                               // presence in the map is what marks it as given.
                               gameValues[name] = value;
                               return std::string();
                           },
                           game.recorded});
}

bool CommandLine::Parse(std::span<const char* const> args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Names match as a whole, so a value must be its own argument: "--frames 5" works,
        // "--frames=5" is an unknown option.
        const auto option =
            std::find_if(options.begin(), options.end(), [arg](const Option& o) { return o.name == arg; });
        if (option == options.end()) {
            error = arg.starts_with("-") ? Format("unknown option '{0}'", arg)
                                         : Format("unexpected argument '{0}'", arg);
            return false;
        }
        std::string_view value;
        if (!option->valueName.empty()) {
            if (i + 1 >= args.size()) {
                error = Format("{0} needs a value: {1}", arg, option->valueName);
                return false;
            }
            // The next argument is the value whatever it looks like, and is not read as an option
            // afterwards: in "--seed --headless" the seed's check gets "--headless" and refuses
            // it.
            value = args[++i];
        }
        // The first bad value ends the parse; options before it have already been written to their
        // targets.
        error = option->apply(value);
        if (!error.empty()) return false;
    }
    // Requests for help, version or the manual page skip the combination check, so "--headless
    // --help" is accepted. The check sees only what was typed: a video turns headless on
    // afterwards, so --check-redraw beside --video still needs an explicit --headless.
    error = help || version || manualPage ? std::string() : CheckTogether();
    // A video is made from a replay nobody watches live.
    if (run.MakesVideo()) run.headless = run.hand = true;
    return error.empty();
}

// Returns the first conflict found, or an empty string. It runs after all arguments are read, so
// their order on the command line does not matter.
std::string CommandLine::CheckTogether() const {
    // A replay ends with its last frame.
    const bool ends = run.frames > 0 || !run.replay.empty();
    if (run.headless && !ends)
        return "--headless needs --frames N or --replay FILE: nobody could stop a game without a window";
    if (!run.screenshot.empty() && !ends)
        return "--screenshot needs --frames N or --replay FILE, the frame to show";
    if (run.checkRedraw && !run.headless) return "--check-redraw needs --headless";
    if (!run.record.empty() && !run.replay.empty()) return "--record and --replay cannot go together";
    // This tests whether a seed was given, not its value: "--seed 0" counts too.
    if (!run.replay.empty() && run.seed)
        return "--replay takes the seed from the recording: leave out --seed";
    if (run.MakesVideo() && run.replay.empty())
        return "--video and --gif need --replay FILE: they show a recorded game";
    if ((run.videoFrom || run.videoTo) && !run.MakesVideo())
        return "--video-from and --video-to cut a --video or a --gif";
    // Without --video-from the cut starts at 0, so "--video-to 0" is refused, as is an end equal
    // to the start.
    if (run.videoTo && *run.videoTo <= run.videoFrom.value_or(0))
        return "--video-to must come after --video-from";
    return {};
}

std::optional<std::string> CommandLine::Game(const std::string& name) const {
    const auto it = gameValues.find(name);
    if (it == gameValues.end()) return std::nullopt;
    return it->second;
}

std::vector<RecordedOption> CommandLine::RecordedOptions() const {
    std::vector<RecordedOption> given;
    for (const Option& o : options)
        if (const auto value = Game(o.name); o.recorded && value) given.emplace_back(o.name, *value);
    return given;
}

// Call it after Parse, since it compares the recording with what was typed. It returns an error or
// an empty string; on an error, the size and some options may already have been taken over.
std::string CommandLine::TakeFromRecording(const InputRecording& recording) {
    const auto refuse = [](std::string_view given, std::string_view recorded) {
        return Format("{0} is not what it was recorded with ({1}): leave it out", given, recorded);
    };
    const auto spelled = [](const RecordedOption& o) {
        return o.second.empty() ? o.first : o.first + " " + o.second;
    };
    if (!recording.frames.empty()) {
        const int width = static_cast<int>(recording.frames[0].screenSize.x);
        const int height = static_cast<int>(recording.frames[0].screenSize.y);
        // A width of 0 means no --size was given, so there is nothing to contradict.
        if (run.width > 0 && (run.width != width || run.height != height))
            return refuse(Format("--size {0}x{1}", run.width, run.height),
                          Format("--size {0}x{1}", width, height));
        run.width = width;
        run.height = height;
    }
    if (!recording.options) return {}; // too old to say: the options are those given
    // Typed options are compared before any recorded one is applied, because applying overwrites
    // gameValues and would hide a difference. With "--players 2" typed and "--players 1" recorded,
    // the player is told to leave out "--players 2"; if the recording lacks the option, the
    // message says "no --players".
    for (const RecordedOption& o : RecordedOptions()) {
        const auto found = std::find_if(recording.options->begin(), recording.options->end(),
                                        [&o](const RecordedOption& r) { return r.first == o.first; });
        if (found == recording.options->end()) return refuse(spelled(o), "no " + o.first);
        if (*found != o) return refuse(spelled(o), spelled(*found));
    }
    for (const RecordedOption& recorded : *recording.options) {
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&recorded](const Option& o) { return o.name == recorded.first; });
        // An option that exists but is not marked as recorded is refused as well, so a recording
        // cannot set engine options such as --data-dir.
        if (option == options.end() || !option->recorded)
            return Format("it was recorded with {0}, which this game does not know", recorded.first);
        // Recorded values pass the same check as typed ones, so a value the game does not accept
        // ends in an error here.
        if (std::string problem = option->apply(recorded.second); !problem.empty()) return problem;
    }
    return {};
}

std::string CommandLine::Usage() const {
    // Width of the left column: the longest name, a space and its value name. Among the engine's
    // options that is "--screenshot FILE.png" with 21 characters; if no game option is longer,
    // every left part is padded to 23 and, after the indent of 2, the help starts at column 25.
    size_t width = 0;
    for (const Option& o : options)
        width = std::max(width, o.name.size() + 1 + o.valueName.size());
    std::string usage = "usage: " + program + " [options]\n";
    for (const Option& o : options) {
        std::string left = o.valueName.empty() ? o.name : o.name + " " + o.valueName;
        left.resize(width + 2, ' ');
        usage += "  " + left + o.help + "\n";
    }
    return usage;
}

std::string CommandLine::ManualPage(const ManualText& text, std::string_view programVersion) const {
    std::string title = program;
    // Only ASCII letters are raised, independent of the locale; other bytes stay as they are.
    for (char& c : title)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::string page =
        Format(".TH {0} 6 \"\" \"{1} {2}\" \"Games\"\n", Troff(title), Troff(program), Troff(programVersion));
    // The troff markup is written outside Troff(), which would escape its backslashes and print
    // them as text. Requests count only at the start of a line, so each piece of text before one
    // must end with a newline.
    page += ".SH NAME\n" + Troff(program) + " \\- " + Troff(text.summary) + "\n";
    page += ".SH SYNOPSIS\n.B " + Troff(program) + "\n[\\fIoptions\\fR]\n";
    page += ".SH DESCRIPTION\n";
    for (const std::string& paragraph : text.description)
        page += ".PP\n" + Troff(paragraph) + "\n";
    page += ".SH OPTIONS\n";
    for (const Option& o : options) {
        // .TP takes the line after it as the tag and what follows as the indented text, so name
        // and value name must stay on one line with the help on the next.
        page += ".TP\n.B " + Troff(o.name);
        if (!o.valueName.empty()) page += " \\fI" + Troff(o.valueName) + "\\fR";
        page += "\n" + Troff(o.help) + "\n";
    }
    for (const ManualText::Section& section : text.after) {
        page += ".SH " + Troff(section.heading) + "\n";
        for (const auto& [term, meaning] : section.items)
            page += (term.empty() ? ".PP\n" : ".TP\n.B " + Troff(term) + "\n") + Troff(meaning) + "\n";
    }
    return page;
}

} // namespace engine::device
