#pragma once
// The Device of a machine that runs SDL. The device identifier is a random number made on the
// first run and kept in the data folder: stable for the installation, and nothing about the
// machine can be read from it. Headless runs open no addresses (they are only logged), so CI never
// starts a browser.

#include "engine/device/Device.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

class Video;

class SdlDevice final : public device::Device {
public:
    // dataDir: the folder --data-dir gave, or "" for the platform's own private folder of
    // `applicationName`. Nothing, with `error` set, when the folder cannot be made.
    static std::unique_ptr<SdlDevice> Open(const std::string& applicationName, const std::string& dataDir,
                                           bool headless, std::string& error);

    std::string DataFolder() const override { return dataFolder; }
    std::string SystemLanguage() const override;
    device::Platform GetPlatform() const override;
    // A desktop's by its platform; a web page's by its pointer (DesktopDevice.cpp, WebDevice.cpp).
    bool IsDesktop() const override;
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
    std::string DeviceIdentifier() const override { return identifier; }
    bool OpenURL(const std::string& url) override;
    void Share(const device::ShareRequest& request) override;
    void CaptureScreen(std::function<void(const device::PixelImage&)> done) override;
    bool SaveImage(const device::PixelImage& image, const std::string& file) override;
    std::optional<device::WindowPlace> WindowPlaceToKeep() const override;
    void Quit() override { quitRequested = true; }

    // For the frame loop.
    bool QuitRequested() const { return quitRequested; }
    bool CaptureWanted() const { return !captures.empty(); }
    void FinishCaptures(const device::PixelImage& screen);
    // The window whose place is the player's to keep for the next run; it outlives the device's use.
    void KeepPlaceOf(const Video& window) { keptWindow = &window; }

    static constexpr const char* IDENTIFIER_FILE = "DeviceIdentifier.txt";

private:
    SdlDevice(std::string dataFolder_, bool headless_);
    void LoadIdentifier();

    std::string dataFolder;
    bool headless;
    std::string identifier;
    bool quitRequested = false;
    std::vector<std::function<void(const device::PixelImage&)>> captures;
    const Video* keptWindow = nullptr;
};

} // namespace engine::sdl
