// The window's file beside the settings: its bytes, the way back from a save, and files that
// cannot be read, which cost the window its place and never the run.

#include "persistence/WindowSettings.h"

#include "support/HostileFiles.h"
#include "support/LogCapture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using persistence::WindowSettings;
using testing_support::ReadBytes;
using testing_support::TempPath;
using testing_support::WriteBytes;

namespace {

// A UTF-8 byte order mark, the declaration and one CR LF. The last hex escape ends at '<' only
// because that is no hex digit; a letter from a to f there would become part of it.
const std::string HEAD = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";

struct WindowSettingsTest : ::testing::Test {
    std::string file = TempPath("Window.xml");
    testing_support::LogCapture log;

    // remove_all also takes a directory with its contents and accepts a path where nothing exists,
    // so each test starts without a file.
    void SetUp() override { std::filesystem::remove_all(file); }

    // What a load of `bytes` gives, starting from a record that differs from the defaults.
    WindowSettings Loaded(const std::string& bytes) {
        WriteBytes(file, bytes);
        WindowSettings loaded;
        loaded.PauseOnFocusLoss = false;
        loaded.Place = engine::device::WindowPlace{1, 2, 3, 4, true};
        loaded.LoadFrom(file);
        return loaded;
    }
};

TEST_F(WindowSettingsTest, ASaveHasTheseBytesAndReadsBackWhole) {
    WindowSettings saved;
    saved.FullFilename = file;
    saved.PauseOnFocusLoss = false;
    saved.Place = engine::device::WindowPlace{-1200, 40, 600, 700, true};
    saved.Save();
    EXPECT_EQ(ReadBytes(file), HEAD + "<Window PauseOnFocusLoss=\"0\" X=\"-1200\" Y=\"40\" Width=\"600\" "
                                      "Height=\"700\" FullScreen=\"1\" />");
    // The exit status is 0 only if xmllint runs and finds the document well formed, so the test
    // needs that tool installed. The single quotes keep a path with spaces in one piece.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()), 0);

    WindowSettings loaded;
    loaded.LoadFrom(file);
    EXPECT_EQ(loaded.FullFilename, file);
    EXPECT_FALSE(loaded.PauseOnFocusLoss);
    EXPECT_EQ(loaded.Place, saved.Place);

    // Before the first run with a window there is no place, and the file says none.
    saved.Place.reset();
    saved.PauseOnFocusLoss = true;
    saved.Save();
    EXPECT_EQ(ReadBytes(file), HEAD + "<Window PauseOnFocusLoss=\"1\" />");
    // The same record is loaded again on purpose: it still holds the first place, so the load has
    // to clear it and not just skip the absent attributes.
    loaded.LoadFrom(file);
    EXPECT_TRUE(loaded.PauseOnFocusLoss);
    EXPECT_FALSE(loaded.Place);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WindowSettingsTest, NoFileIsAFirstRunWithTheDefaultsAndNoWord) {
    WindowSettings loaded;
    // Set against the default, so the true expected below can only come from the load.
    loaded.PauseOnFocusLoss = false;
    loaded.LoadFrom(file);
    EXPECT_TRUE(loaded.PauseOnFocusLoss);
    EXPECT_FALSE(loaded.Place);
    EXPECT_EQ(loaded.FullFilename, file) << "the first save goes there";
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(WindowSettingsTest, AFileThatCannotBeReadIsAWarningAndTheDefaults) {
    // The two large numbers fail for different reasons: 99999 fits an int and has to be refused by
    // its range, while 99999999999 is beyond 2147483647 and is no int at all.
    const std::string cases[] = {
        "",
        "garbage",
        HEAD + "<Window PauseOnFocusLoss=\"0\" X=\"10\" Y=\"20\" Width=\"600\"",     // cut short
        HEAD + "<Window PauseOnFocusLoss=\"0\" X=\"10\" Y=\"20\" />",                // half a place
        HEAD + "<Window X=\"10\" Y=\"20\" Width=\"0\" Height=\"700\" />",            // no width
        HEAD + "<Window X=\"10\" Y=\"20\" Width=\"600\" Height=\"99999\" />",        // no desktop's
        HEAD + "<Window X=\"ten\" Y=\"20\" Width=\"600\" Height=\"700\" />",         // no number
        HEAD + "<Window X=\"99999999999\" Y=\"20\" Width=\"600\" Height=\"700\" />", // beyond int
        HEAD + "<Settings SkinIndex=\"0\" />",                                       // another file
    };
    for (const std::string& bytes : cases) {
        log.lines.clear();
        const WindowSettings loaded = Loaded(bytes);
        // Several cases say PauseOnFocusLoss="0" and still have to give true: a file refused for
        // its place gives up its other values too, so nothing is taken over in part.
        EXPECT_TRUE(loaded.PauseOnFocusLoss) << bytes;
        EXPECT_FALSE(loaded.Place) << bytes;
        EXPECT_EQ(loaded.FullFilename, file) << bytes;
        // Fatal, because the next lines index the first entry.
        ASSERT_EQ(log.lines.size(), 1u) << bytes;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning) << bytes;
        EXPECT_NE(log.lines[0].text.find("the window opens as on a first run"), std::string::npos)
            << log.lines[0].text;
    }
    for (const testing_support::Hostile kind : testing_support::ALL_HOSTILE) {
        log.lines.clear();
        // Loaded() will not do here, as it writes the file itself and would disturb what was just
        // put at the path.
        testing_support::PutHostile(file, kind, WindowSettings::MAX_FILE_BYTES);
        WindowSettings loaded;
        loaded.LoadFrom(file);
        EXPECT_FALSE(loaded.Place) << testing_support::HostileName(kind);
        EXPECT_EQ(log.lines.size(), 1u) << testing_support::HostileName(kind);
    }
}

} // namespace
