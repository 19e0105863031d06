#pragma once
// A Device without a machine behind it, for tests of game code: answers from its fields and
// remembers what it was asked to do. Screen captures wait, as on the real device, until the test
// says the frame is over.

#include "engine/device/Device.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class FakeDevice : public engine::device::Device {
public:
    std::string dataFolder = ZARNELO_TEST_TMP;
    std::string systemLanguage = "en";
    engine::device::Platform platform = engine::device::Platform::Linux;
    std::string deviceModel = "Test Model", operatingSystem = "Test OS 1.0";
    std::string deviceIdentifier = "0123456789abcdef0123456789abcdef";
    bool openSucceeds = true;
    std::optional<engine::device::WindowPlace> windowPlace; // none: no window of its own to keep

    std::vector<std::string> openedUrls;
    std::vector<engine::device::ShareRequest> shares;
    std::vector<std::pair<std::string, engine::device::PixelImage>> savedImages;
    bool quitRequested = false;

    std::string DataFolder() const override { return dataFolder; }
    std::string SystemLanguage() const override { return systemLanguage; }
    engine::device::Platform GetPlatform() const override { return platform; }
    std::string DeviceModel() const override { return deviceModel; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string DeviceIdentifier() const override { return deviceIdentifier; }
    std::optional<engine::device::WindowPlace> WindowPlaceToKeep() const override { return windowPlace; }
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return openSucceeds;
    }
    void Share(const engine::device::ShareRequest& request) override { shares.push_back(request); }
    void CaptureScreen(std::function<void(const engine::device::PixelImage&)> done) override {
        captures.push_back(std::move(done));
    }
    bool SaveImage(const engine::device::PixelImage& image, const std::string& file) override {
        savedImages.emplace_back(file, image);
        return true;
    }
    void Quit() override { quitRequested = true; }

    // Ends the frame: every capture asked for so far gets `screen`.
    void FinishFrame(const engine::device::PixelImage& screen) {
        auto waiting = std::move(captures);
        captures.clear();
        for (auto& done : waiting)
            done(screen);
    }

private:
    std::vector<std::function<void(const engine::device::PixelImage&)>> captures;
};

} // namespace testing_support
