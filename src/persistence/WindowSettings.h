#pragma once
// WindowSettings: how the game minds its desktop window between runs: where the window stood, how
// large it was, whether it filled the screen, and whether losing the focus pauses a running game.
// They live in Window.xml beside Settings.xml, in the same dialect and with the same durable save,
// so that Settings.xml keeps its bytes. One record lives for the whole run (WindowSettings::The());
// headless runs keep no such file.
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Window PauseOnFocusLoss="1" X="200" Y="120" Width="540" Height="960" FullScreen="0" />

#include "engine/device/WindowPlace.h"

#include <cstddef>
#include <optional>
#include <string>

namespace persistence {

class WindowSettings {
public:
    // The record of the run.
    static WindowSettings& The();

    static constexpr const char* FILE_NAME = "Window.xml";
    // The file the game writes is about 150 bytes: anything near this size is no window file.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;
    // A window side longer than this (window units) is no window a desktop has had.
    static constexpr int MAX_SIDE = 32768;

    std::string FullFilename; // empty: the run keeps no window file
    bool PauseOnFocusLoss = true;
    // Where the window stood at the last save; nothing before the first run with a window.
    std::optional<engine::device::WindowPlace> Place;

    // Reads the file into the record and remembers its name for the saves. A missing file is a
    // first run: the defaults, silently. One that cannot be read (not this dialect, cut short, a
    // place with no usable size) is the defaults too, with a warning: never a failure.
    void LoadFrom(const std::string& fullFilename);
    // Writes the record whole to FullFilename, durably (engine/device/DurableFile.h). Failures are
    // passed on.
    void Save() const;
};

} // namespace persistence
