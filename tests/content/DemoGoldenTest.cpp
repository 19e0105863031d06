// The demonstration scene drawn by the real backend (headless, software renderer) and compared
// with its golden picture, with a tolerance for small rasterising differences.
// ZARNELO_UPDATE_GOLDEN=1 writes the picture of this run as the new golden one.

#include "content/developer/DemoScene.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/device/FramePacing.h"
#include "engine/device/Services.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/sdl/Video.h"
#include "engine/ui/Renderer.h"
#include "support/FakeDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using namespace engine;

constexpr int WIDTH = 540, HEIGHT = 960;
const std::string GOLDEN = std::string(ZARNELO_TEST_SOURCES) + "/content/golden/demo.png";

// Pixels differ when any channel differs by more than this; a few may (text edges, particles).
constexpr int CHANNEL_TOLERANCE = 24;
// Of the 540 × 960 = 518400 pixels, 5184 may differ. The test fails only above this fraction, so
// exactly 5184 still passes.
constexpr double DIFFERING_PIXELS_ALLOWED = 0.01;

// Reads b at a's indices, so both pictures need the same number of pixels. The test asserts the
// golden picture's width and height before it calls this.
double DifferingFraction(const device::PixelImage& a, const device::PixelImage& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        unsigned char pa[4], pb[4];
        // Splits the packed pixel into its four bytes. Their order does not matter, as every
        // channel, alpha included, gets the same tolerance.
        std::memcpy(pa, &a.rgba[i], 4);
        std::memcpy(pb, &b.rgba[i], 4);
        for (int c = 0; c < 4; ++c)
            if (std::abs(pa[c] - pb[c]) > CHANNEL_TOLERANCE) {
                // A channel that is off by 24 is tolerated, one off by 25 counts. Leaving the loop
                // here counts the pixel once, however many of its channels differ.
                ++differing;
                break;
            }
    }
    return static_cast<double>(differing) / static_cast<double>(a.rgba.size());
}

TEST(DemoScene, LooksLikeItsGoldenPicture) {
    std::string error;
    const auto video = sdl::Video::Open({"demo", WIDTH, HEIGHT, false, true, ZARNELO_ASSETS_DIR, {}}, error);
    ASSERT_TRUE(video) << error;
    sdl::TtfFontSource fonts(video->Textures());
    // The current source is shared by the whole process and points at a local object here, so the
    // previous one has to be put back before the test ends. No assertion stands between the two
    // calls, as a failing one would return early and leave the pointer dangling.
    FontSource* previousFonts = FontSource::SetCurrent(&fonts);
    testing_support::FakeDevice device;
    device::FramePacing pacing;
    NullAudioDevice audio;
    device::Services services{device, pacing, video->Textures(), audio, 1, true};

    Scene scene({WIDTH, HEIGHT});
    content::BuildDemoScene(scene, services);
    Renderer renderer(video->Textures());
    DrawList list;
    // Thirty fixed steps of 1/60 make half a second of scene time, whatever the real speed of the
    // machine. Another count or step would show the animations at another moment and no longer
    // match the golden picture.
    for (int frame = 0; frame < 30; ++frame)
        scene.Step(1.0f / 60);
    renderer.Build(scene.Root(), list);
    video->Draw(list);
    const device::PixelImage shown = video->ReadPixels();
    FontSource::SetCurrent(previousFonts);

    // Only the variable's presence is tested, not its value. The skip ends the test here, so a
    // picture just written is not compared with itself.
    if (std::getenv("ZARNELO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(sdl::SaveImageFile(shown, GOLDEN));
        GTEST_SKIP() << "golden picture written: " << GOLDEN;
    }
    const device::PixelImage golden = sdl::LoadImageFile(GOLDEN);
    ASSERT_EQ(golden.width, WIDTH);
    ASSERT_EQ(golden.height, HEIGHT);
    const double differing = DifferingFraction(shown, golden);
    if (differing > DIFFERING_PIXELS_ALLOWED) {
        const std::string actual = std::string(ZARNELO_TEST_TMP) + "/demo-actual.png";
        std::filesystem::create_directories(ZARNELO_TEST_TMP);
        sdl::SaveImageFile(shown, actual);
        FAIL() << differing * 100 << "% of the pixels differ from " << GOLDEN << "; this run: " << actual;
    }
}

} // namespace
