/*
 * Turns recorded frames into lines of text and reads such text back. FormatRecordedFrame and
 * ParseInputRecording mirror each other: the values of a record are appended in the order in which
 * the parser takes them from Words, so a record's layout has to change on both sides at once. A
 * touch, mouse, keys, keyboard, pad or script line goes into the newest entry of the parser's
 * frames, which is why the frame line is written first. InputRecorder writes header, seed and
 * options in Open, then one formatted frame for each Write until Close.
 */
#include "engine/input/InputRecording.h"

#include "engine/core/FloatChars.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {

constexpr std::string_view HEADER = "input-recording 3";
constexpr std::string_view HEADER_WITHOUT_KEYBOARD = "input-recording 2";
constexpr std::string_view HEADER_WITHOUT_OPTIONS = "input-recording 1";
// In the order of TouchPhase: the index is cast to and from the enum, so the two must change
// together.
constexpr std::array<std::string_view, 5> PHASES = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

// Each Append puts the separating space in front of its value, so a record starts as a bare word
// and ends without a trailing space. The buffer is not null-terminated; the returned end bounds
// the text.
void Append(std::string& out, float value) {
    char buffer[32];
    const auto [end, failure] = ToChars(buffer, buffer + sizeof buffer, value);
    out += ' ';
    out.append(buffer, end);
}
void Append(std::string& out, int value) {
    out += ' ';
    out += std::to_string(value);
}
void Append(std::string& out, const std::array<bool, 3>& buttons) {
    out += ' ';
    for (const bool b : buttons)
        out += b ? '1' : '0';
}
// Bit 0 first, as the enum counts.
template <size_t N> void Append(std::string& out, const std::bitset<N>& bits) {
    // Written digit by digit because bitset's own to_string puts the highest bit first.
    out += ' ';
    for (size_t i = 0; i < N; ++i)
        out += bits[i] ? '1' : '0';
}

// Splits a line into its words and reads them one by one; any failure sticks.
class Words {
public:
    // A run of spaces separates like a single one, so no empty word is stored: "keys 1  0" gives
    // three words. The words are views into the line, whose text must outlive this object.
    explicit Words(std::string_view line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ')
                ++i;
            const size_t start = i;
            while (i < line.size() && line[i] != ' ')
                ++i;
            if (i > start) words.push_back(line.substr(start, i - start));
        }
    }
    size_t Count() const { return words.size(); }
    // Reading past the end gives an empty word and clears ok, so a caller can read a whole record
    // unchecked and ask Ok() once.
    std::string_view Next() { return at < words.size() ? words[at++] : (ok = false, std::string_view()); }
    template <class T> T Number() {
        const std::string_view word = Next();
        T value{};
        const auto [end, failure] = FromChars(word.data(), word.data() + word.size(), value);
        // The number has to fill the whole word: "12x" stops at the x and is refused.
        ok = ok && failure == std::errc() && end == word.data() + word.size() && !word.empty();
        // from_chars reads "inf" and "nan", which no length, size or position can be.
        if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
        return value;
    }
    // A side of the screen in pixels: whole, 1..16384, as --size takes it (a window is opened at the
    // first frame's size).
    float ScreenSide() {
        const float value = Number<float>();
        // 640.5 is refused here, as its floor is 640.
        ok = ok && value >= 1 && value <= 16384 && std::floor(value) == value;
        return value;
    }
    bool Flag() {
        const int value = Number<int>();
        ok = ok && (value == 0 || value == 1);
        return value == 1;
    }
    std::array<bool, 3> Buttons() {
        const std::string_view word = Next();
        std::array<bool, 3> buttons{};
        // The length is checked first, so the loop cannot index past the word; after any failure
        // the loop does not run.
        ok = ok && word.size() == 3;
        for (size_t i = 0; ok && i < 3; ++i) {
            ok = word[i] == '0' || word[i] == '1';
            buttons[i] = word[i] == '1';
        }
        return buttons;
    }
    template <size_t N> std::bitset<N> Bits() {
        const std::string_view word = Next();
        std::bitset<N> bits;
        // The length must be exactly N, so a new Key or PadButton makes recordings with the
        // shorter digit strings unreadable.
        ok = ok && word.size() == N;
        for (size_t i = 0; ok && i < N; ++i) {
            ok = word[i] == '0' || word[i] == '1';
            bits[i] = word[i] == '1';
        }
        return bits;
    }
    TouchPhase Phase() {
        const std::string_view word = Next();
        for (size_t i = 0; i < PHASES.size(); ++i)
            if (PHASES[i] == word) return static_cast<TouchPhase>(i);
        ok = false;
        // Only a filler: ok is already false, so the record will be refused.
        return TouchPhase::Began;
    }
    // Ask after the last read: words left over count as a failure too.
    bool Ok() const { return ok && at == words.size(); }

private:
    std::vector<std::string_view> words;
    size_t at = 0;
    bool ok = true;
};

} // namespace

std::string FormatRecordedFrame(const RecordedFrame& frame) {
    std::string out = "frame";
    Append(out, frame.seconds);
    Append(out, frame.screenSize.x);
    Append(out, frame.screenSize.y);
    Append(out, frame.input.touchSupported ? 1 : 0);
    out += '\n';
    for (const Touch& t : frame.input.touches) {
        out += "touch";
        Append(out, t.fingerId);
        Append(out, t.position.x);
        Append(out, t.position.y);
        Append(out, t.deltaPosition.x);
        Append(out, t.deltaPosition.y);
        out += ' ';
        out += PHASES[static_cast<size_t>(t.phase)];
        Append(out, t.tapCount);
        out += '\n';
    }
    // The line itself stands for m.present, which the parser sets whenever it meets a mouse
    // record.
    if (const MouseState& m = frame.input.mouse; m.present) {
        out += "mouse";
        Append(out, m.position.x);
        Append(out, m.position.y);
        Append(out, m.held);
        Append(out, m.pressed);
        Append(out, m.released);
        Append(out, m.wheel.x);
        Append(out, m.wheel.y);
        out += '\n';
    }
    if (frame.input.backKey || frame.input.menuKey || frame.input.debugKey) {
        out += "keys";
        Append(out, frame.input.backKey ? 1 : 0);
        Append(out, frame.input.menuKey ? 1 : 0);
        // The third digit appears only for the debug key: that key alone gives "keys 0 0 1", the
        // back key alone "keys 1 0".
        if (frame.input.debugKey) Append(out, 1);
        out += '\n';
    }
    if (const KeyboardState& k = frame.input.keyboard; k.Any()) {
        out += "keyboard";
        Append(out, k.held);
        Append(out, k.pressed);
        out += '\n';
    }
    // The text goes out as it is, so it must not hold a line break: what follows one would be read
    // as another record.
    for (const std::string& line : frame.input.script)
        out += "script " + line + '\n';
    for (const PadState& pad : frame.input.pads) {
        out += "pad";
        Append(out, pad.padId);
        Append(out, pad.held);
        Append(out, pad.pressed);
        Append(out, pad.stick.x);
        Append(out, pad.stick.y);
        out += '\n';
    }
    return out;
}

// Stops at the first bad line. By then `out` may hold the frames before it and part of the bad
// record, so it is of use only when this returns true.
bool ParseInputRecording(std::string_view text, InputRecording& out, std::string& error) {
    out = {};
    int lineNumber = 0;
    bool seedSeen = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read: substr up to npos takes the rest, and the
        // empty text then ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Accepts files whose lines end in CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto fail = [&](std::string_view what) {
            error = Format("line {0}: {1}", lineNumber, what);
            return false;
        };
        if (lineNumber == 1) {
            if (line == HEADER || line == HEADER_WITHOUT_KEYBOARD)
                out.options.emplace();
            else if (line != HEADER_WITHOUT_OPTIONS)
                return fail(Format("not an input recording (it should start with '{0}')", HEADER));
            continue;
        }
        Words words(line);
        if (words.Count() == 0) continue;
        const std::string_view kind = words.Next();
        if (kind == "option") {
            if (!out.options || !out.frames.empty()) return fail("an 'option' record out of place");
            const std::string_view name = words.Next();
            // The count includes "option" itself, so two words are a flag and three an option with
            // a value; a fourth stays unread and fails Ok().
            out.options->emplace_back(name, words.Count() > 2 ? words.Next() : std::string_view());
        } else if (kind == "seed") {
            out.seed = words.Number<uint64_t>();
            // Needed because 0 is a valid seed and could not tell a missing record. If the record
            // is repeated, the last one counts.
            seedSeen = true;
        } else if (kind == "frame") {
            RecordedFrame& frame = out.frames.emplace_back();
            frame.seconds = words.Number<float>();
            frame.screenSize.x = words.ScreenSide();
            frame.screenSize.y = words.ScreenSide();
            frame.input.touchSupported = words.Flag();
        } else if (kind != "touch" && kind != "mouse" && kind != "keys" && kind != "keyboard" &&
                   kind != "pad" && kind != "script") {
            return fail(Format("unknown record '{0}'", kind));
        } else if (out.frames.empty()) {
            return fail(Format("'{0}' before the first frame", kind));
        } else if (kind == "script") {
            // Taken from the raw line rather than from the words, so that runs of spaces inside
            // the text survive. The words stay unread, hence the continue past the Ok() check.
            const size_t space = line.find(' ');
            const std::string_view rest =
                space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
            if (rest.empty()) return fail("a 'script' record with nothing to say");
            out.frames.back().input.script.emplace_back(rest);
            continue;
        } else if (kind == "touch") {
            Touch& t = out.frames.back().input.touches.emplace_back();
            t.fingerId = words.Number<int>();
            t.position.x = words.Number<float>();
            t.position.y = words.Number<float>();
            t.deltaPosition.x = words.Number<float>();
            t.deltaPosition.y = words.Number<float>();
            t.phase = words.Phase();
            t.tapCount = words.Number<int>();
        } else if (kind == "mouse") {
            MouseState& m = out.frames.back().input.mouse;
            m.present = true;
            m.position.x = words.Number<float>();
            m.position.y = words.Number<float>();
            m.held = words.Buttons();
            m.pressed = words.Buttons();
            m.released = words.Buttons();
            m.wheel.x = words.Number<float>();
            m.wheel.y = words.Number<float>();
        } else if (kind == "keyboard") {
            KeyboardState& k = out.frames.back().input.keyboard;
            k.held = words.Bits<KEY_COUNT>();
            k.pressed = words.Bits<KEY_COUNT>();
        } else if (kind == "pad") {
            PadState& pad = out.frames.back().input.pads.emplace_back();
            pad.padId = words.Number<int>();
            pad.held = words.Bits<PAD_BUTTON_COUNT>();
            pad.pressed = words.Bits<PAD_BUTTON_COUNT>();
            pad.stick.x = words.Number<float>();
            pad.stick.y = words.Number<float>();
        } else {
            out.frames.back().input.backKey = words.Flag();
            out.frames.back().input.menuKey = words.Flag();
            // More than three words, "keys" included, means that the debug digit is there.
            if (words.Count() > 3) out.frames.back().input.debugKey = words.Flag();
        }
        if (!words.Ok()) return fail(Format("a '{0}' record with wrong values", kind));
    }
    if (lineNumber == 0) {
        error = "the file is empty";
        return false;
    }
    if (!seedSeen) {
        error = "there is no seed";
        return false;
    }
    return true;
}

bool InputRecorder::Open(const std::string& file, uint64_t seed, const std::vector<RecordedOption>& options) {
    fileName = file;
    // Binary keeps each '\n' a single byte on Windows too; trunc drops what the file held before.
    out.open(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error(Format("Cannot write the recording {0}", file));
        return false;
    }
    out << HEADER << "\nseed " << seed << '\n';
    // A flag gets no space after its name. Names and values must hold no spaces, as the parser
    // splits at them.
    for (const auto& [name, value] : options)
        out << "option " << name << (value.empty() ? "" : " ") << value << '\n';
    // The seed and options reach the file even if no frame follows.
    out.flush();
    return true;
}

void InputRecorder::Write(const RecordedFrame& frame) {
    // Without an open file this does nothing, so a caller need not ask whether Open succeeded.
    if (out.is_open()) out << FormatRecordedFrame(frame) << std::flush;
}

bool InputRecorder::Close() {
    if (!out.is_open()) return true;
    // close() writes what is still buffered and sets the fail state if it can't. A failure in an
    // earlier Write is sticky, so the one check below covers the whole recording.
    out.close();
    if (out.fail()) {
        Log::Error(Format("Cannot write the recording {0}", fileName));
        return false;
    }
    return true;
}

} // namespace engine
