// Recordings read back exactly what was written, and a damaged file says where it is damaged.

#include "engine/input/InputRecording.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Turns recorded frames into text and parses them back, by way of a string or a file the recorder
// is still writing, and feeds the parser damaged texts to check the message for each. The
// comparison here serves the two round-trip tests. It allows no tolerance on floats, and it covers
// only a frame's input: seconds and screen size are checked apart. List sizes are compared before
// elements, so indexing the second list stays in bounds. A field added to the snapshot must be
// added here too, or losing it in a round trip goes unnoticed.
bool Same(const InputSnapshot& a, const InputSnapshot& b) {
    if (a.touches.size() != b.touches.size()) return false;
    for (size_t i = 0; i < a.touches.size(); ++i) {
        const Touch &s = a.touches[i], &t = b.touches[i];
        if (s.fingerId != t.fingerId || s.position != t.position || s.deltaPosition != t.deltaPosition ||
            s.phase != t.phase || s.tapCount != t.tapCount)
            return false;
    }
    if (a.pads.size() != b.pads.size() || a.script != b.script) return false;
    for (size_t i = 0; i < a.pads.size(); ++i) {
        const PadState &p = a.pads[i], &q = b.pads[i];
        if (p.padId != q.padId || p.held != q.held || p.pressed != q.pressed || p.stick != q.stick)
            return false;
    }
    const MouseState &m = a.mouse, &n = b.mouse;
    return a.keyboard.held == b.keyboard.held && a.keyboard.pressed == b.keyboard.pressed &&
           a.touchSupported == b.touchSupported && a.backKey == b.backKey && a.menuKey == b.menuKey &&
           a.debugKey == b.debugKey && m.present == n.present && m.position == n.position &&
           m.held == n.held && m.pressed == n.pressed && m.released == n.released && m.wheel == n.wheel;
}

TEST(InputRecordingTest, FramesReadBackBitForBit) {
    // A sixtieth of a second has no short decimal form, so the exact check of seconds below holds
    // only if the text carries enough digits to restore the same float.
    RecordedFrame busy{1 / 60.0f, {540, 960}, {}};
    busy.input.touchSupported = true;
    // The first x is the next float above 100, about 100.0000076. Written with six significant
    // digits it would become 100 and the comparison would fail. The finger ids 0 and 19 also
    // differ from a simple count, so they must be stored and not taken from the position in the
    // list.
    busy.input.touches = {{0, {std::nextafter(100.0f, 200.0f), 0.1f}, {-3.25f, 1e-7f}, TouchPhase::Moved, 1},
                          {19, {1, 2}, {}, TouchPhase::Canceled, 3}};
    busy.input.mouse.present = true;
    busy.input.mouse.position = {12.5f, 7};
    // Held, pressed and released each get a different pattern, so mixing up two of them shows.
    // Held reads the same from both ends (101); it is pressed (001) that catches digits written in
    // reverse.
    busy.input.mouse.held = {true, false, true};
    busy.input.mouse.pressed = {false, false, true};
    busy.input.mouse.released = {false, true, false};
    busy.input.mouse.wheel = {0, -2};
    busy.input.backKey = true;
    // The first and the last of each kind, so that the digits' order cannot slip by one.
    busy.input.keyboard.held.set(static_cast<size_t>(Key::Up)).set(static_cast<size_t>(Key::Z));
    busy.input.keyboard.pressed.set(static_cast<size_t>(Key::Z));
    PadState pad{7, {}, {}, {-1, std::nextafter(0.5f, 1.0f)}};
    pad.held.set(static_cast<size_t>(PadButton::A)).set(static_cast<size_t>(PadButton::DpadRight));
    pad.pressed.set(static_cast<size_t>(PadButton::DpadRight));
    // An idle pad goes first, so it must keep its place although nothing on it is set. The second
    // pad has id 7 at index 1, which shows that the id itself is kept.
    busy.input.pads = {{0, {}, {}, {}}, pad};
    busy.input.script = {"move 0 3 4 7", "move 1 0 0 0"}; // a tool's words, each kept whole
    const RecordedFrame quiet{0.1f, {1, 1}, {}};
    RecordedFrame debug{0.1f, {1, 1}, {}};
    // Only this frame sets the debug key. The busy frame can then show the shorter keys line, and
    // the last comparison shows that the key survives when it is set.
    debug.input.debugKey = true;
    // The debug key came later: a line without it keeps the bytes older recordings have.
    EXPECT_NE(FormatRecordedFrame(busy).find("\nkeys 1 0\n"), std::string::npos);

    // The seed is 2^64 - 1, the largest 64-bit value, which a signed integer or a double could not
    // carry exactly. The extra line break after the busy frame leaves a blank line between
    // records, which the parser has to skip.
    const std::string text = "input-recording 3\nseed 18446744073709551615\n" + FormatRecordedFrame(busy) +
                             "\n" + FormatRecordedFrame(quiet) + FormatRecordedFrame(debug);
    InputRecording read;
    std::string error;
    ASSERT_TRUE(ParseInputRecording(text, read, error)) << error;
    EXPECT_EQ(read.seed, 18446744073709551615ull);
    // Options can also be unset, which the next test expects of version 1. Comparing with an empty
    // list fails for that state, so this tells "none were given" from "not known".
    EXPECT_EQ(read.options, std::vector<RecordedOption>{}) << "version 3 says it had no options";
    ASSERT_EQ(read.frames.size(), 3u);
    EXPECT_EQ(read.frames[0].seconds, busy.seconds);
    EXPECT_EQ(read.frames[0].screenSize, busy.screenSize);
    EXPECT_TRUE(Same(read.frames[0].input, busy.input));
    EXPECT_EQ(read.frames[1].screenSize, (Vec2{1, 1}));
    EXPECT_TRUE(Same(read.frames[1].input, quiet.input));
    EXPECT_TRUE(Same(read.frames[2].input, debug.input));
}

TEST(InputRecordingTest, TheRecorderWritesTheOptionsAndEachFrameAsItGoes) {
    const std::string file = testing_support::TempPath("run.txt");
    InputRecorder recorder;
    // The second option has an empty value, so it must come back as a pair with an empty string
    // and not be dropped or refused.
    ASSERT_TRUE(recorder.Open(file, 7, {{"--station", "2"}, {"--demo", ""}}));
    RecordedFrame frame{0.05f, {360, 640}, {}};
    frame.input.backKey = true;
    recorder.Write(frame);
    // Still open, as after a crash: the frame is in the file.
    const std::string written = testing_support::ReadBytes(file);
    // The text parsed below was read before this call, so nothing that closing may still write can
    // help the test pass.
    ASSERT_TRUE(recorder.Close());

    InputRecording read;
    std::string error;
    ASSERT_TRUE(ParseInputRecording(written, read, error)) << error << '\n' << written;
    EXPECT_EQ(read.seed, 7u);
    EXPECT_EQ(read.options, (std::vector<RecordedOption>{{"--station", "2"}, {"--demo", ""}}));
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_TRUE(Same(read.frames[0].input, frame.input));

    // Version 2 knew no keys beyond the back and menu keys, and reads as before.
    ASSERT_TRUE(ParseInputRecording("input-recording 2\nseed 1\nframe 0.1 10 10 0\nkeys 1 0\n", read, error))
        << error;
    EXPECT_TRUE(read.frames[0].input.backKey);
    EXPECT_FALSE(read.frames[0].input.keyboard.Any());

    // Version 1 knew no options: nothing is known of them.
    ASSERT_TRUE(ParseInputRecording("input-recording 1\nseed 1\nframe 0.1 10 10 0\n", read, error)) << error;
    // The same result object held two options after the first parse above, so this also shows that
    // parsing replaces what an earlier call left behind.
    EXPECT_FALSE(read.options);
}

TEST(InputRecordingTest, DamageIsReportedWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "the file is empty"},
        {"<Settings/>\n", "line 1: not an input recording (it should start with 'input-recording 3')"},
        {"input-recording 4\nseed 1\n",
         "line 1: not an input recording (it should start with 'input-recording 3')"},
        {"input-recording 1\nframe 0.1 10 10 0\n", "there is no seed"},
        {"input-recording 1\nseed 1\ntouch 0 1 1 0 0 Began 1\n", "line 3: 'touch' before the first frame"},
        {"input-recording 1\nseed 1\nframe 0.1 10 10 0\ntouch 0 1 1 0 0 Jumped 1\n",
         "line 4: a 'touch' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 10 10 2\n", "line 3: a 'frame' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 10 10 0\nmouse 1 1 102 000 000 0 0\n",
         "line 4: a 'mouse' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 10 10 0 7\n", "line 3: a 'frame' record with wrong values"},
        {"input-recording 1\nseed x\n", "line 2: a 'seed' record with wrong values"},
        {"input-recording 1\nseed 1\nwarp 9\n", "line 3: unknown record 'warp'"},
        // from_chars reads these, but no length, size or position can be one of them.
        {"input-recording 1\nseed 1\nframe nan 10 10 0\n", "line 3: a 'frame' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 inf 10 0\n", "line 3: a 'frame' record with wrong values"},
        // A screen side is what --size takes: whole pixels, 1..16384.
        {"input-recording 1\nseed 1\nframe 0.1 1e30 10 0\n", "line 3: a 'frame' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 10 0 0\n", "line 3: a 'frame' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 10.5 10 0\n", "line 3: a 'frame' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 10 10 0\n\ntouch 0 -inf 1 0 0 Began 1\n",
         "line 5: a 'touch' record with wrong values"},
        {"input-recording 1\nseed 1\nframe 0.1 10 10 0\nmouse 1 1 000 000 000 0 NAN\n",
         "line 4: a 'mouse' record with wrong values"},
        {"input-recording 2\nseed 1\nframe 0.1 10 10 0\noption --lang en\n",
         "line 4: an 'option' record out of place"},
        {"input-recording 1\nseed 1\noption --lang en\n", "line 3: an 'option' record out of place"},
        {"input-recording 2\nseed 1\noption\n", "line 3: a 'option' record with wrong values"},
        {"input-recording 2\nseed 1\noption --lang en gb\n", "line 3: a 'option' record with wrong values"},
        {"input-recording 3\nseed 1\nframe 0.1 10 10 0\nkeyboard 1 0\n",
         "line 4: a 'keyboard' record with wrong values"},
        {"input-recording 3\nseed 1\nframe 0.1 10 10 0\npad 0 000000000000 000000000002 0 0\n",
         "line 4: a 'pad' record with wrong values"},
        {"input-recording 3\nseed 1\npad 0 000000000000 000000000000 0 0\n",
         "line 3: 'pad' before the first frame"},
        {"input-recording 3\nseed 1\nscript move 0 0 1 1\n", "line 3: 'script' before the first frame"},
        {"input-recording 3\nseed 1\nframe 0.1 10 10 0\nscript\n",
         "line 4: a 'script' record with nothing to say"},
    };
    for (const Case& c : cases) {
        // Both objects are new for each case, so a message left by the case before cannot satisfy
        // the check. The checks do not stop the loop, so one run shows every case that fails.
        InputRecording read;
        std::string error;
        EXPECT_FALSE(ParseInputRecording(c.text, read, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
