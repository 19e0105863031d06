#pragma once
// A machine that is asked nothing during a benchmark's frames: its data folder starts empty, so
// the game starts as a new player's first game (the first settings, the tutorial not yet seen).

#include "engine/device/Device.h"

#include <filesystem>
#include <optional>
#include <string>

namespace bench_support {

class QuietDevice final : public engine::device::Device {
public:
    explicit QuietDevice(const std::string& name)
        : folder((std::filesystem::temp_directory_path() / name).string()) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    std::string DataFolder() const override { return folder; }
    std::string SystemLanguage() const override { return "en"; }
    engine::device::Platform GetPlatform() const override { return engine::device::Platform::Linux; }
    std::string DeviceModel() const override { return "bench"; }
    std::string OperatingSystem() const override { return "bench"; }
    std::string DeviceIdentifier() const override { return "00000000000000000000000000000000"; }
    std::optional<engine::device::WindowPlace> WindowPlaceToKeep() const override { return std::nullopt; }
    bool OpenURL(const std::string&) override { return true; }
    void Share(const engine::device::ShareRequest&) override {}
    void CaptureScreen(std::function<void(const engine::device::PixelImage&)>) override {}
    bool SaveImage(const engine::device::PixelImage&, const std::string&) override { return true; }
    void Quit() override {}

    const std::string folder;
};

} // namespace bench_support
