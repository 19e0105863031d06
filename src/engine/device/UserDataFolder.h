#pragma once
// Where a desktop keeps a player's files, by the XDG base directories: $XDG_DATA_HOME/<name>, else
// ~/.local/share/<name>. The environment is an argument, so the rule is tested without touching it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::device {

// xdgDataHome, home: the variables' values, or null when unset. An empty or relative value counts
// as unset, as the XDG rules say; nothing when neither gives an absolute folder.
std::optional<std::filesystem::path> XdgDataFolder(const char* xdgDataHome, const char* home,
                                                   std::string_view name);

} // namespace engine::device
