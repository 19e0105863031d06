#pragma once
// The frame loop of the game on SDL. One frame:
//   events -> input snapshot -> scene.SetInput -> scene.Step(dt) -> draw list -> draw and present
// Only the regions of the screen where the draw list changed are redrawn, and a frame that changes
// nothing is neither drawn nor presented, so a still screen costs next to nothing; the loop then
// sleeps until the frame the pacing asks for is due. While the window is minimised or the game is in the
// background no frames run and game time stands still.
//
// --video and --gif send the frames of a replay to ffmpeg at the recording's frame rate; only
// those frames are drawn.
//
// Headless, frames step by the frame time the pacing asks for (1/60 s unless the game asks
// otherwise), so a run is the same every time; only frames somebody looks at (the last one for
// --screenshot, or a screen capture) are drawn, so a long run costs only its logic.

#include "engine/core/Scene.h"
#include "engine/device/CommandLine.h"
#include "engine/device/Services.h"
#include "engine/device/WindowPlace.h"
#include "engine/ui/TouchHands.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::sdl {

struct Application {
    std::string name;                // the window's title and the data folder's name
    std::filesystem::path assetsDir; // where the art is unless --assets says otherwise
    std::filesystem::path iconFile;  // the window's icon (PNG); none: the system's
    // Fills the scene once the window is open; a failure here ends the run.
    std::function<void(Scene&, device::Services&)> buildScene;
    // Reads the game's window settings from the data folder before the window opens (never
    // headless) and returns where the player left the window: nothing for no place to go back to
    // (a first run, a broken file). Called when the command line places the window as well, which
    // then wins.
    std::function<std::optional<device::WindowPlace>(const std::string& dataFolder)> loadWindowSettings;
    HandArt hand; // drawn at the touches with --hand, and in a video
};

// Runs until the player quits, the game calls Device::Quit, --frames are done or the replay's
// recording ends; every end but the game's own Quit is told to the game first through
// Device::QuitAsked. A replay first takes its options from the recording
// (CommandLine::TakeFromRecording), so the scene is built with them. Returns the exit code: 0; 1
// when the run could not start, or a file it was asked to write (the screenshot, the recording,
// one the game marked with Device::FailRun) could not be written; 2 when the recording to replay
// cannot be read or was made with other options.
int Run(const Application& application, device::CommandLine& line);

} // namespace engine::sdl
