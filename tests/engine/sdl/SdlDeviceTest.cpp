// The SDL device: its data folder, an identifier that stays with the installation, which
// addresses it opens, and screen captures that wait for the end of the frame.

#include "engine/sdl/SdlDevice.h"
#include "support/HostileFiles.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace engine;
using testing_support::LogCapture;
namespace fs = std::filesystem;

namespace {

// Opens SDL devices on a folder of their own and checks what they leave on disk, what they log and
// when they answer captures. Each test starts with an empty folder, and what it needs to outlast a
// device, such as the identifier, is tested by opening the same folder again. Every device here is
// headless.
struct SdlDeviceTest : ::testing::Test {
    void SetUp() override {
        // One folder a test: ctest runs them side by side.
        root = fs::path(ZARNELO_TEST_TMP) / "sdl-device" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // What an earlier run left must go first, since an old identifier file would be picked up
        // as this installation's own.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // A failed opening is recorded but still returns null, because the fatal gtest checks work
    // only in functions that return void.
    std::unique_ptr<sdl::SdlDevice> Open(const fs::path& folder, bool headless = true) {
        std::string error;
        auto device = sdl::SdlDevice::Open("ZarneloTest", folder.string(), headless, error);
        EXPECT_TRUE(device) << error;
        return device;
    }
    fs::path root;
};

TEST_F(SdlDeviceTest, TheDataFolderIsMadeAndNamedWithoutATrailingSeparator) {
    const auto device = Open(root / "a" / "b/");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->DataFolder(), (root / "a" / "b").string());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));

    // The stream is a temporary, so the file is closed and on disk before the next opening. That
    // one skips the helper, which would count the expected failure as an error.
    std::ofstream(root / "file") << "in the way";
    std::string error;
    EXPECT_FALSE(sdl::SdlDevice::Open("ZarneloTest", (root / "file").string(), true, error));
    EXPECT_NE(error.find("data folder"), std::string::npos) << error;
}

TEST_F(SdlDeviceTest, TheIdentifierStaysWithTheInstallation) {
    // The device is gone at the end of this statement, so the equal identifier below must come
    // from the folder and not from memory.
    const std::string first = Open(root / "one")->DeviceIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(Open(root / "one")->DeviceIdentifier(), first);
    EXPECT_NE(Open(root / "two")->DeviceIdentifier(), first);

    // This text is not 32 hex digits, so a new identifier takes its place. That it differs from
    // the first shows it is not worked out from the folder's path.
    std::ofstream(root / "one" / sdl::SdlDevice::IDENTIFIER_FILE) << "tampered\n";
    const std::string fresh = Open(root / "one")->DeviceIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, first);
}

TEST_F(SdlDeviceTest, AnIdentifierFileThatIsNoSmallRegularFileIsReplacedAtOnce) {
    LogCapture log;
    for (const testing_support::Hostile kind : testing_support::ALL_HOSTILE) {
        testing_support::PutHostile(root / sdl::SdlDevice::IDENTIFIER_FILE, kind, 256 * 1024);
        const std::string fresh = Open(root)->DeviceIdentifier();
        EXPECT_EQ(fresh.size(), 32u) << testing_support::HostileName(kind);
    }
}

TEST_F(SdlDeviceTest, OnlyWebAndMailAddressesAreOpenedAndHeadlessRunsOpenNone) {
    const auto device = Open(root);
    LogCapture log;
    for (const char* refused : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", ""})
        EXPECT_FALSE(device->OpenURL(refused)) << refused;
    // One line for each refused address, counted before the mail address adds its own. The capture
    // starts after the device is opened, so lines from opening do not count.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_TRUE(device->OpenURL("mailto:support@example.com?subject=Hello"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info,
                     "Not opening mailto:support@example.com?subject=Hello: a headless run has no browser"));
}

TEST_F(SdlDeviceTest, CapturesAnsweredOnceEachAtTheEndOfTheFrame) {
    const auto device = Open(root);
    int calls = 0;
    device->CaptureScreen([&](const device::PixelImage& screen) {
        ++calls;
        EXPECT_EQ(screen.width, 3);
        // Asked for during an answer, this must wait for the next call of FinishCaptures: calls is
        // 1 after the first and 2 after the second.
        device->CaptureScreen([&](const device::PixelImage&) { ++calls; }); // for the next frame
    });
    // An exception from one callback is logged and must not escape FinishCaptures or lose the
    // request made for the next frame.
    device->CaptureScreen([](const device::PixelImage&) { throw std::runtime_error("ERROR-1234"); });
    EXPECT_TRUE(device->CaptureWanted());

    LogCapture log;
    device->FinishCaptures({3, 1, {0, 0, 0}});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ERROR-1234"));
    EXPECT_TRUE(device->CaptureWanted());
    device->FinishCaptures({3, 1, {0, 0, 0}});
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(device->CaptureWanted());
}

} // namespace
