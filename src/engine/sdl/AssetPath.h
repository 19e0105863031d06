#pragma once
// Where the game's data is, and where an asset's file is. Asset names are relative paths with '/'
// between folders ("art/pipe.svg"); a name that could reach outside the assets folder is refused, whatever
// the platform: an absolute path, a '..' step, a backslash, a drive or scheme colon, a NUL byte.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

// The folder of the running executable, links resolved: an installed game (or a build tree, laid
// out the same way) finds its data relative to it, wherever it was put. Empty when the system
// cannot say.
std::filesystem::path ExecutableFolder();

// The file under `root`, or nothing with `problem` saying why the name is refused.
std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root, std::string_view asset,
                                               std::string& problem);

} // namespace engine::sdl
