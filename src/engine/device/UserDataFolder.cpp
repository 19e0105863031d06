/*
 * Picks the first absolute base folder and appends the name to it, working on path text alone.
 */
#include "engine/device/UserDataFolder.h"

namespace engine::device {

namespace {

bool IsAbsolute(const char* folder) {
    // Null is tested first because a path cannot be built from it; an empty path counts as
    // relative.
    return folder && std::filesystem::path(folder).is_absolute();
}

} // namespace

std::optional<std::filesystem::path> XdgDataFolder(const char* xdgDataHome, const char* home,
                                                   std::string_view name) {
    std::filesystem::path base;
    if (IsAbsolute(xdgDataHome))
        base = xdgDataHome;
    else if (IsAbsolute(home))
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return std::nullopt;
    return (base / name).lexically_normal();
}

} // namespace engine::device
