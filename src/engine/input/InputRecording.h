#pragma once
// A recorded run: the seed, then for every frame its length, the screen size and the input
// snapshot. Played back with the same build it reproduces the run frame by frame, for bug
// reports, demos and end-to-end tests.
//
// The file is text, one line a record, numbers written so that they read back bit for bit (and
// finite: "inf" and "nan" are refused):
//   input-recording 3
//   seed 1234
//   option <name> <value>          the command-line options the run was made with that decide
//                                  its game, one line each, before the frames (a flag has no
//                                  value; values have no spaces)
//   frame <seconds> <width> <height> <touchSupported 0|1>
//   touch <fingerId> <x> <y> <dx> <dy> <Began|Moved|Stationary|Ended|Canceled> <tapCount>
//   mouse <x> <y> <held> <pressed> <released> <wheelX> <wheelY>    (buttons as three 0|1 digits)
//   keys <back 0|1> <menu 0|1> [<debug 0|1>]   (the debug key, F1, only when it went down)
//   keyboard <held> <pressed>      (a 0|1 digit for each Key, in the order of the enum)
//   pad <padId> <held> <pressed> <stickX> <stickY>    (a 0|1 digit for each PadButton)
//   script <words...>              a line a tool wrote for the game (InputSnapshot::script)
// touch, mouse, keys, keyboard and script lines belong to the frame line above them and appear
// only when there is something to say; a pad line comes with every frame while the pad is connected.
// Version 2 has no keyboard and pad lines; version 1 has no option lines either, and says nothing
// of its options.

#include "engine/core/Math.h"
#include "engine/input/InputSnapshot.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct RecordedFrame {
    float seconds = 0;
    Vec2 screenSize;
    InputSnapshot input;
};

// A command-line option and its value ("" for a flag).
using RecordedOption = std::pair<std::string, std::string>;

struct InputRecording {
    uint64_t seed = 0;
    // The options the run was made with; nothing when the recording is too old to say.
    std::optional<std::vector<RecordedOption>> options;
    std::vector<RecordedFrame> frames;
};

// The text of one frame's records.
std::string FormatRecordedFrame(const RecordedFrame& frame);
// Reads a whole recording; on failure `error` names the line and what is wrong with it.
bool ParseInputRecording(std::string_view text, InputRecording& out, std::string& error);

// Writes a recording as the run goes, each frame flushed, so that a crash keeps every frame before it.
class InputRecorder {
public:
    // False (and an error line) when the file cannot be written.
    bool Open(const std::string& file, uint64_t seed, const std::vector<RecordedOption>& options);
    void Write(const RecordedFrame& frame);
    bool Close(); // false when anything could not be written

private:
    std::ofstream out;
    std::string fileName;
};

} // namespace engine
