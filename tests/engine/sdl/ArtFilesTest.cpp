// The game's own SVG art: every file under assets/ draws something through librsvg, and none depends
// on fonts or on other files (a <text> element or an outside reference draws differently, or not at
// all, on another machine).

#include "engine/sdl/ArtRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ArtFiles, EverySvgDrawsOnItsOwn) {
    const std::filesystem::path assets = ZARNELO_ASSETS_DIR;
    const std::regex outsideReference(R"((href\s*=\s*"[^#"][^"]*")|(url\(\s*[^#\s)]))");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        SCOPED_TRACE(entry.path().lexically_relative(assets).string());
        const std::string text = ReadAll(entry.path());
        EXPECT_EQ(text.find("<text"), std::string::npos) << "text needs fonts";
        EXPECT_FALSE(std::regex_search(text, outsideReference)) << "refers to something outside the file";

        std::string error;
        const auto art =
            engine::sdl::SvgArt::Parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
        ASSERT_TRUE(art) << error;
        engine::sdl::ArgbPixels pixels;
        ASSERT_TRUE(art->Render(48, 48, pixels, error)) << error;
        EXPECT_TRUE(std::any_of(pixels.pixels.begin(), pixels.pixels.end(), [](uint32_t argb) {
            return (argb >> 24) != 0;
        })) << "nothing is drawn";
    }
    EXPECT_GT(files, 0) << "no art found under " << assets;
}

} // namespace
