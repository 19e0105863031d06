#pragma once
// Device: what the game may ask of the machine it runs on. Game code reaches the platform only
// through this interface; the SDL backend implements it, tests use a fake.
//
//   who and where   DataFolder, SystemLanguage, GetPlatform, IsDesktop, DeviceModel, OperatingSystem,
//                   DeviceIdentifier (the version is ApplicationVersion() in Version.h)
//   the outside     OpenURL, Share
//   pictures        CaptureScreen, SaveImage
//   the window      WindowPlaceToKeep
//   lifecycle       FocusChanged, PauseChanged, QuitAsked, Quit, FailRun
//   for harnesses   probes

#include "engine/core/Event.h"
#include "engine/device/PixelImage.h"
#include "engine/device/WindowPlace.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::device {

enum class Platform { Linux, Windows, MacOS, Android, IOS, Other };

struct ShareRequest {
    std::string title, subject, text;
    std::optional<std::string> file; // a picture to attach: a full path
};

class Device {
public:
    virtual ~Device() = default;

    // The application's private folder that survives between runs, without a trailing separator.
    virtual std::string DataFolder() const = 0;
    // The user's preferred language as a lower-case ISO 639 code ("hu", "en"); "" when unknown.
    virtual std::string SystemLanguage() const = 0;
    virtual Platform GetPlatform() const = 0;
    // Played with a mouse and keys rather than fingers: texts name the mouse's gestures, and
    // sharing has no share sheet. Every platform but the phones' unless a device knows better.
    virtual bool IsDesktop() const {
        const Platform platform = GetPlatform();
        return platform != Platform::Android && platform != Platform::IOS;
    }
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    // Stable for this installation of the game, never a raw id of the machine.
    virtual std::string DeviceIdentifier() const = 0;

    // Opens a web page, a store page or a mail link in the system's own handler. False (and an
    // error line) when that failed.
    virtual bool OpenURL(const std::string& url) = 0;
    // The system's share sheet. A desktop has none: the text goes to the clipboard and a line in
    // the log says where the picture is.
    virtual void Share(const ShareRequest& request) = 0;

    // Calls `done` with what the screen shows at the end of the current frame.
    virtual void CaptureScreen(std::function<void(const PixelImage&)> done) = 0;
    // Writes a .png, or a .jpg (quality 90, no alpha), replacing the file. False (and an error
    // line) when it cannot.
    virtual bool SaveImage(const PixelImage& image, const std::string& file) = 0;

    // Where the game's window stands now, for the next run to open it there; nothing when the
    // place is not the player's to keep: no window (a phone, a headless run), or one the command
    // line placed.
    virtual std::optional<WindowPlace> WindowPlaceToKeep() const = 0;

    // Ends the game after the current frame.
    virtual void Quit() = 0;

    // The run goes on to its end, then exits with an error code: for a file the run was asked to
    // write that could not be written (the game has logged why).
    void FailRun() { runFailed = true; }
    bool RunFailed() const { return runFailed; }

    Event<bool> FocusChanged; // true: the game has the input focus again
    Event<bool> PauseChanged; // true: to the background (no frames run), false: back
    // Told once when the run is about to end without the game having called Quit: the player
    // closed the window, the system asked the program to end, or the asked-for frames are done.
    // The game keeps what it must (and may call Quit); the run ends after the handlers anyway.
    Event<> QuitAsked;

    // What a harness driving the running game from outside may read (the browser tests, through
    // the page). The game sets them; one it has not set reads as "".
    struct Probes {
        std::function<std::string()> state;  // the state of what is being played
        std::function<std::string()> window; // the name of the topmost window shown
    };
    Probes probes;

private:
    bool runFailed = false;
};

} // namespace engine::device
