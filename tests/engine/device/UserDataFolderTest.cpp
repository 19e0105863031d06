// The player's data folder on a desktop: XDG_DATA_HOME when it names an absolute folder, else
// ~/.local/share, and nothing when neither can be trusted (a relative one would depend on where
// the game was started from).

#include "engine/device/UserDataFolder.h"

#include <gtest/gtest.h>

using engine::device::XdgDataFolder;

TEST(UserDataFolderTest, XdgDataHomeFirstThenTheHomeFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder; // null: none
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/Zarnelo"},
        {"/data/", "/home/p", "/data/Zarnelo"},
        {nullptr, "/home/p", "/home/p/.local/share/Zarnelo"},
        {"", "/home/p/", "/home/p/.local/share/Zarnelo"},
        {"data", "/home/p", "/home/p/.local/share/Zarnelo"},
        {"/data", nullptr, "/data/Zarnelo"},
        {"data", "", nullptr},
        {nullptr, "home/p", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto folder = XdgDataFolder(c.xdgDataHome, c.home, "Zarnelo");
        const std::string where =
            std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + ", " + (c.home ? c.home : "(unset)");
        if (c.folder)
            EXPECT_EQ(folder, std::filesystem::path(c.folder)) << where;
        else
            EXPECT_FALSE(folder) << where << " gave " << folder->string();
    }
}
