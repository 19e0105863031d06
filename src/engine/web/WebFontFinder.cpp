// Fonts in a web page: no fontconfig, only the files the page preloads into /fonts, named after
// their family without spaces ("DejaVu Sans" -> /fonts/DejaVuSans.ttf, bold -Bold.ttf).
#include "engine/sdl/FontFinder.h"

#include <algorithm>
#include <filesystem>

namespace engine::sdl {

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
    std::string name = family;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    const std::string path = "/fonts/" + name + (bold ? "-Bold" : "") + ".ttf";
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) return std::nullopt;
    return FontFile{path, 0, bold};
}

} // namespace engine::sdl
