// The y-down pixel maths between the game's screen and SDL's, and which asset names are allowed.

#include "engine/sdl/ScreenSpace.h"
#include "engine/sdl/AssetPath.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::sdl;

TEST(ScreenSpaceTest, ClipRectanglesFlipAndSnapToPixelCentres) {
    const Vec2 screen{200, 100};
    struct Case {
        Rect clip;
        std::optional<PixelRect> pixels;
    };
    const Case cases[] = {
        {{0, 0, 200, 100}, PixelRect{0, 0, 200, 100}},
        {{10, 20, 30, 40}, PixelRect{10, 40, 30, 40}}, // the bottom edge at y 20 is row 80 from the top
        {{10.4f, 0.6f, 5.2f, 1.8f}, PixelRect{10, 98, 6, 1}}, // edges round to the nearest pixel
        {{-50, -50, 100, 100}, PixelRect{0, 50, 50, 50}},     // cut to the screen
        {{10, 10, 0.3f, 50}, std::nullopt},                   // no pixel centre inside
        {{10, 10, 0, 0}, std::nullopt},
        {{300, 10, 20, 20}, std::nullopt}, // off the screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipToPixels(c.clip, screen), c.pixels) << c.clip.x << "," << c.clip.y;
}

TEST(ScreenSpaceTest, PointerPositionsBecomeScreenPixelsWithYUp) {
    EXPECT_EQ(WindowToScreen({0, 0}, {100, 50}, {100, 50}), (Vec2{0, 50}));
    EXPECT_EQ(WindowToScreen({25, 10}, {100, 50}, {200, 100}), (Vec2{50, 80})); // high-density display
    EXPECT_EQ(WindowToScreen({3, 4}, {0, 0}, {1, 1}), (Vec2{3, -3}));           // a window of no size
    EXPECT_EQ(TouchToScreen({0.25f, 0.25f}, {200, 100}), (Vec2{50, 75}));
}

TEST(AssetPathTest, NamesStayInsideTheAssetsFolder) {
    struct Case {
        const char* asset;
        const char* file; // nullptr: refused
    };
    const Case cases[] = {
        {"art/pipe.svg", "/assets/art/pipe.svg"},
        {"./art//pipe.svg", "/assets/art/pipe.svg"},
        {"art..svg", "/assets/art..svg"},
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"../secret.png", nullptr},
        {"art/../../secret.png", nullptr},
        {"art/..", nullptr},
        {"art\\..\\..\\x.png", nullptr},
        {"C:/x.png", nullptr},
        {"file:x.svg", nullptr},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto file = AssetFile("/assets", c.asset, problem);
        if (c.file) {
            EXPECT_EQ(file, std::filesystem::path(c.file)) << c.asset;
        } else {
            EXPECT_FALSE(file) << c.asset;
            EXPECT_FALSE(problem.empty()) << c.asset;
        }
    }
    std::string problem;
    EXPECT_FALSE(AssetFile("/assets", std::string_view("a\0b", 3), problem));
}
