// The command line: every engine option read into its field, the game's options kept by name,
// and a clear message for each kind of mistake.

#include "engine/device/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::device;
using engine::RecordedOption;

namespace {

// Hands argument lists to CommandLine and compares the fields, the game's options and the exact
// error texts that come out. This table gives the tests a checked value, a plain flag and an
// option that is not kept in recordings; its check returns an empty text for a good value and the
// message for a bad one. A CommandLine is built from a program name and such a table, parsed once
// and then read. A replay takes one more step after Parse: TakeFromRecording compares the given
// options with the recorded ones and fills in those left out.
std::vector<GameOption> GameOptions() {
    return {
        {"--players", "1|2", "how many play",
         [](std::string_view v) { return v == "1" || v == "2" ? "" : std::string("--players is 1 or 2"); },
         true},
        {"--demo", "", "the demo", nullptr, true},
        {"--fps", "", "the frame rate, which decides nothing", nullptr}};
}

struct Parsed {
    bool ok;
    std::string error;
};

// The arguments leave out the program's name, which the constructor gets instead.
Parsed Parse(CommandLine& line, std::vector<const char*> args) {
    const bool ok = line.Parse(args);
    return {ok, line.Error()};
}

TEST(CommandLineTest, ReadsEveryEngineOptionAndKeepsTheGamesOwn) {
    CommandLine line("zarnelo", GameOptions());
    // The seed is 2^64 - 1, the largest value its field holds, so any detour through a signed or
    // floating type would show. --headless and --screenshot pass the checks of a run because
    // --frames is there too, and the ending of "out.PNG" counts in capitals as well.
    ASSERT_TRUE(Parse(line, {"--data-dir", "/tmp/d", "--assets", "art", "--size", "720x1280", "--fullscreen",
                             "--seed", "18446744073709551615", "--headless", "--frames", "3", "--screenshot",
                             "out.PNG", "--record", "run.txt", "--players", "2", "--demo"})
                    .ok)
        << line.Error();
    const RunOptions& run = line.Run();
    EXPECT_EQ(run.dataDir, "/tmp/d");
    EXPECT_EQ(run.assetsDir, "art");
    EXPECT_EQ(run.width, 720);
    EXPECT_EQ(run.height, 1280);
    EXPECT_TRUE(run.fullscreen);
    EXPECT_EQ(run.seed, 18446744073709551615ull);
    EXPECT_TRUE(run.headless);
    EXPECT_EQ(run.frames, 3);
    EXPECT_EQ(run.screenshot, "out.PNG");
    EXPECT_EQ(run.record, "run.txt");
    EXPECT_EQ(line.Game("--players"), "2");
    // A flag that was given reads as an empty text, one that was not given as no value at all, so
    // presence is told by having a value and not by its content.
    EXPECT_EQ(line.Game("--demo"), "");
    EXPECT_FALSE(line.Game("--lang"));
    EXPECT_FALSE(line.HelpWanted());

    CommandLine plain("zarnelo");
    ASSERT_TRUE(Parse(plain, {}).ok);
    // Without --size the width stays 0. The seed is an empty optional, which keeps "not given"
    // apart from a given seed of 0.
    EXPECT_EQ(plain.Run().width, 0);
    EXPECT_FALSE(plain.Run().seed);
}

TEST(CommandLineTest, HelpAndVersionWinOverTheChecksOfARun) {
    CommandLine line("zarnelo", GameOptions());
    ASSERT_TRUE(Parse(line, {"--headless", "--help"}).ok); // --headless alone would need --frames
    EXPECT_TRUE(line.HelpWanted());
    const std::string usage = line.Usage();
    // Searching backwards from position 0 can match at the very start only, so a result of 0 means
    // that the text begins with this line.
    EXPECT_EQ(usage.rfind("usage: zarnelo [options]\n", 0), 0u);
    for (const char* listed : {"--data-dir DIR", "--size WxH", "--screenshot FILE.png", "--replay FILE",
                               "--players 1|2", "--demo "})
        EXPECT_NE(usage.find(listed), std::string::npos) << listed;
}

TEST(CommandLineTest, TheManualPageIsTheOptionTableInTroff) {
    CommandLine line("zarnelo", GameOptions());
    // As with --help, asking for the page lifts the demand that --headless comes with --frames or
    // --replay.
    ASSERT_TRUE(Parse(line, {"--headless", "--manual-page"}).ok);
    EXPECT_TRUE(line.ManualPageWanted());
    // The second paragraph holds both things troff would misread: a dot at the start of a line,
    // written as "\&.5", and a backslash, written as "\e". The FILES entry without a name becomes
    // a plain paragraph behind .PP instead of a .TP item.
    const std::string page =
        line.ManualPage({"a game",
                         {"Plays well.", ".5 is half, and C:\\ is no folder here"},
                         {{"FILES", {{"~/Settings.xml", "the options"}, {"", "Only this."}}}}},
                        "20240102.0304");
    // Every option of --help, with its value; minus signs and backslashes spelled out, and no
    // line of text starting with the dot of a request.
    for (const char* part :
         {".TH ZARNELO 6 \"\" \"zarnelo 20240102.0304\" \"Games\"\n", ".SH NAME\nzarnelo \\- a game\n",
          ".SH OPTIONS\n.TP\n.B \\-\\-help\nshow this text and exit\n",
          ".TP\n.B \\-\\-data\\-dir \\fIDIR\\fR\n", ".TP\n.B \\-\\-players \\fI1|2\\fR\nhow many play\n",
          ".PP\n\\&.5 is half, and C:\\e is no folder here\n",
          ".SH FILES\n.TP\n.B ~/Settings.xml\nthe options\n.PP\nOnly this.\n"})
        EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
    const std::string usage = line.Usage();
    size_t listed = 0, written = 0;
    // An option starts a line of the usage with two spaces and two dashes. The ++at steps past the
    // match just found; without it the same place would be found forever.
    for (size_t at = 0; (at = usage.find("\n  --", at)) != std::string::npos; ++at)
        ++listed;
    for (size_t at = 0; (at = page.find(".B \\-\\-", at)) != std::string::npos; ++at)
        ++written;
    EXPECT_EQ(written, listed);
    // Equal counts alone would also hold if both searches found nothing.
    EXPECT_GT(listed, 15u);
}

TEST(CommandLineTest, MistakesAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Numbers are tried just past their ends: 16385 for a size, 2^64 for the seed, 0 for the
    // frames. "0x10" is a width of 0, not a hexadecimal number. Several rows carry an extra
    // --frames or --replay to satisfy the other demands of their option, so that a single mistake
    // is left to report, as with "out.bmp".
    const Case cases[] = {
        {{"--nope"}, "unknown option '--nope'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--size"}, "--size needs a value: WxH"},
        {{"--size", "720"}, "--size needs WxH with W and H from 1 to 16384, not '720'"},
        {{"--size", "0x10"}, "--size needs WxH with W and H from 1 to 16384, not '0x10'"},
        {{"--size", "10x-5"}, "--size needs WxH with W and H from 1 to 16384, not '10x-5'"},
        {{"--size", "16385x10"}, "--size needs WxH with W and H from 1 to 16384, not '16385x10'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 1000000000"},
        {{"--frames", "3x"}, "--frames needs a whole number from 1 to 1000000000"},
        {{"--screenshot", "out.bmp", "--frames", "1"},
         "--screenshot writes a .png or .jpg file, not 'out.bmp'"},
        {{"--headless"},
         "--headless needs --frames N or --replay FILE: nobody could stop a game without a window"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N or --replay FILE, the frame to show"},
        {{"--record", ""}, "--record needs a file"},
        {{"--replay", ""}, "--replay needs a file"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot go together"},
        {{"--replay", "b", "--seed", "1"}, "--replay takes the seed from the recording: leave out --seed"},
        {{"--players", "3"}, "--players is 1 or 2"},
        {{"--video", "a.avi", "--replay", "r"}, "--video writes a .mp4 or .webm file, not 'a.avi'"},
        {{"--gif", "a.png", "--replay", "r"}, "--gif writes a .gif file, not 'a.png'"},
        {{"--video", "a.mp4"}, "--video and --gif need --replay FILE: they show a recorded game"},
        {{"--replay", "r", "--video-to", "3"}, "--video-from and --video-to cut a --video or a --gif"},
        {{"--replay", "r", "--gif", "a.gif", "--video-from", "-1"},
         "--video-from needs seconds (like 12.5), not '-1'"},
        {{"--replay", "r", "--gif", "a.gif", "--video-to", "1e3"},
         "--video-to needs seconds (like 12.5), not '1e3'"},
        {{"--replay", "r", "--gif", "a.gif", "--video-from", "4", "--video-to", "4"},
         "--video-to must come after --video-from"},
    };
    for (const Case& c : cases) {
        // A new CommandLine for each case, so neither options nor an error carry over from the
        // case before.
        CommandLine line("zarnelo", GameOptions());
        const Parsed parsed = Parse(line, c.args);
        EXPECT_FALSE(parsed.ok) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLineTest, AVideoIsAHeadlessReplayWithTheHandDrawn) {
    CommandLine line("zarnelo", GameOptions());
    ASSERT_TRUE(Parse(line, {"--replay", "r.txt", "--video", "a.WEBM", "--gif", "b.gif", "--video-from",
                             "2.5", "--video-to", "7"})
                    .ok);
    const engine::device::RunOptions& run = line.Run();
    // Neither of these two was asked for by name: they follow from making a video. The ending of
    // "a.WEBM" is again accepted in capitals.
    EXPECT_TRUE(run.headless);
    EXPECT_TRUE(run.hand);
    EXPECT_EQ(run.video, "a.WEBM");
    EXPECT_EQ(run.gif, "b.gif");
    EXPECT_EQ(run.videoFrom, 2.5);
    EXPECT_EQ(run.videoTo, 7.0);
}

TEST(CommandLineTest, AReplayPlaysWithTheOptionsAndTheSizeItWasRecordedWith) {
    CommandLine recorder("zarnelo", GameOptions());
    // Given as --fps, --demo, --players but expected back as --players, --demo: the order of the
    // arguments is lost, and --fps is dropped because its table row is not marked as recorded.
    ASSERT_TRUE(Parse(recorder, {"--fps", "--demo", "--players", "2"}).ok);
    const std::vector<RecordedOption> recorded{{"--players", "2"}, {"--demo", ""}};
    EXPECT_EQ(recorder.RecordedOptions(), recorded) << "in the table's order, without --fps";

    engine::InputRecording recording;
    recording.options = recorded;
    // The 540 x 960 of this frame is the size a given --size is compared with and the one the run
    // takes over.
    recording.frames.push_back({0.05f, {540, 960}, {}});
    engine::InputRecording old = recording; // version 1: nothing known of its options
    // An empty optional means that the options are unknown, which differs from a list without
    // entries: nothing can then be compared or filled in.
    old.options.reset();
    engine::InputRecording unknown = recording;
    unknown.options->emplace_back("--fps", "");
    engine::InputRecording bad = recording;
    // A recorded value goes through the game's own check like a typed one, so 7 players are
    // refused.
    bad.options = std::vector<RecordedOption>{{"--players", "7"}};
    engine::InputRecording plain = recording; // made without --demo: giving it would play another game
    plain.options = std::vector<RecordedOption>{{"--players", "2"}};

    struct Case {
        // Refers to one of the recordings above, which therefore have to outlive the table.
        const engine::InputRecording& recording;
        std::vector<const char*> args;
        const char* error;
        std::optional<std::string> players;
    };
    // Repeating a recorded option with the same value is allowed, and --fps may be added freely
    // since it is not recorded. The old recording accepts --players 1 because it has no options to
    // compare with, yet it still refuses another size, which its frames do tell. An empty error
    // marks a case that must succeed.
    const Case cases[] = {
        {recording, {}, "", "2"},
        {recording, {"--players", "2", "--demo", "--size", "540x960", "--fps"}, "", "2"},
        {recording,
         {"--players", "1"},
         "--players 1 is not what it was recorded with (--players 2): leave it out",
         {}},
        {recording,
         {"--size", "960x540"},
         "--size 960x540 is not what it was recorded with (--size 540x960): leave it out",
         {}},
        {old, {"--players", "1"}, "", "1"},
        {old, {}, "", std::nullopt},
        {old,
         {"--size", "100x100"},
         "--size 100x100 is not what it was recorded with (--size 540x960): leave it out",
         {}},
        {unknown, {}, "it was recorded with --fps, which this game does not know", {}},
        {bad, {}, "--players is 1 or 2", {}},
        {plain, {"--demo"}, "--demo is not what it was recorded with (no --demo): leave it out", {}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args{"--replay", "run.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CommandLine line("zarnelo", GameOptions());
        // Parsing succeeds even in the cases that contradict their recording; the conflict comes
        // to light in TakeFromRecording.
        ASSERT_TRUE(Parse(line, args).ok) << line.Error();
        EXPECT_EQ(line.TakeFromRecording(c.recording), c.error);
        // After a refusal there is no accepted run to look at, so the rest is for the successful
        // cases.
        if (*c.error) continue;
        EXPECT_EQ(line.Game("--players"), c.players);
        // In the cases that get this far, a recording with known options includes --demo and the
        // old one brings none, so both sides must agree.
        EXPECT_EQ(line.Game("--demo").has_value(), c.recording.options.has_value());
        EXPECT_EQ(line.Run().width, 540);
        EXPECT_EQ(line.Run().height, 960);
    }
}

TEST(CommandLineTest, WholeNumbersAreDigitsWithinTheirRange) {
    // A minus sign is accepted when the range reaches below zero, as here from -5 to 5.
    EXPECT_EQ(CommandLine::ParseWhole("42", 1, 99), 42);
    EXPECT_EQ(CommandLine::ParseWhole("-3", -5, 5), -3);
    // "100" and "0" lie one past either end of 1 to 99; the others hold something besides digits
    // or nothing at all, and none may be read in part.
    for (const char* bad : {"", "+4", " 4", "4 ", "0x10", "100", "0"})
        EXPECT_FALSE(CommandLine::ParseWhole(bad, 1, 99)) << '"' << bad << '"';
}

} // namespace
