#pragma once
// Finds font files by family name through fontconfig. Its best match is always some font, so the
// match only counts when it belongs to the family that was asked for.

#include <optional>
#include <string>

namespace engine::sdl {

struct FontFile {
    std::string path;
    int index = 0;     // the face within the file
    bool bold = false; // the file's own face is bold (otherwise bold is drawn by emboldening)
};

// The regular or bold face of `family`; none when no installed font has that family name.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold);

} // namespace engine::sdl
