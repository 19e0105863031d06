// The settings file: its exact bytes, loading it field by field, and never losing a good file.

#include "persistence/Settings.h"

#include "persistence/ValueScrambler.h"
#include "support/ErrorText.h"
#include "support/FileSizeLimit.h"
#include "support/HostileFiles.h"
#include "support/LogCapture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace persistence;
using i18n::Languages;
using testing_support::ErrorText;
using testing_support::ReadBytes;
using testing_support::TempPath;
using testing_support::WriteBytes;

namespace {

// The current language lives in i18n::Trans, not in Settings, so it outlasts a test. It is taken
// down when the fixture is built and put back in TearDown; without that, a test that loads or sets
// another language would change what the next one starts from.
struct SettingsTest : ::testing::Test {
    Settings settings;
    Languages savedLanguage = i18n::Trans::CurrentLanguage();
    std::string file = TempPath("Settings.xml");

    // remove_all also takes away a directory with content and does not fail when nothing is there,
    // so each test starts with no file whatever stood at the path.
    void SetUp() override { std::filesystem::remove_all(file); }
    void TearDown() override { i18n::Trans::SetCurrentLanguage(savedLanguage); }

    // A file as the game writes it, with the given root attributes and child nodes.
    void WriteFile(const std::string& rootAttributes, const std::string& children = "") {
        // The children bring their own line breaks and indent; with none the result is the root's
        // start tag, CR LF and the closing tag.
        WriteBytes(file, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Settings " +
                             rootAttributes + ">" + children + "\r\n</Settings>");
    }
};

// Sets each stored field to a known value, compares the saved file byte by byte, then loads it
// into a second object to show that the same bytes read back.
TEST_F(SettingsTest, TheFileHasExactlyTheseBytesAndAStandardParserAcceptsIt) {
    // Save takes the language from i18n::Trans, so it is set there and not on the settings object.
    i18n::Trans::SetCurrentLanguage(Languages::Magyar);
    settings.SkinIndex = 0;
    settings.PutMode = Settings::PutModes::DoubleClick;
    settings.RotateMode = Settings::RotateModes::TwoFingers;
    settings.SideBarLocation = Settings::SideBarLocations::Right;
    settings.JumpMode = Settings::JumpModes::LongClick;
    settings.BatterySaveMode = Settings::BatterySaveModes::BatterySaver;
    settings.StationID = 7;
    settings.RateAppCount = 2;
    settings.ShareAppCount = 3;
    settings.SetSoundVolume(56);
    settings.MusicVolume = 40;
    settings.IsTutorialWatched = true;
    settings.InfoPopupSettings.Bomb = true;
    settings.InfoPopupSettings.CellBonusLife = true;
    settings.PlayerCount = 2; // never stored
    settings.Save(file);

    // StationID is the one value stored scrambled, so its text is computed here with
    // ScrambleValue; the other numbers stand as plain digits, enumerations as member names and
    // booleans as 1 or 0.
    const std::string expected =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<Settings SkinIndex=\"0\" Language=\"Magyar\" PutMode=\"DoubleClick\" RotateMode=\"TwoFingers\" "
        "SideBarLocation=\"Right\" JumpMode=\"LongClick\" BatterySaveMode=\"BatterySaver\" StationID=\"" +
        ScrambleValue(7) +
        "\" RateAppCount=\"2\" ShareAppCount=\"3\" SoundVolume=\"56\" MusicVolume=\"40\" "
        "IsTutorialWatched=\"1\">\r\n"
        "   <InfoPopupSettings Razor=\"0\" Recycler=\"0\" Bomb=\"1\" Overwriter=\"0\" Brick=\"0\" "
        "MiniShop=\"0\" "
        "CellBonusCoin=\"0\" CellBonusMultiplier=\"0\" CellBonusLife=\"1\" />\r\n"
        "</Settings>";
    EXPECT_EQ(ReadBytes(file), expected);
    // A finished save leaves nothing behind under the .saving name.
    EXPECT_FALSE(std::filesystem::exists(file + ".saving"));
    // With --noout xmllint only checks that the file is well-formed. The shell also gives a
    // non-zero result when the tool is not installed, so the test needs it on the PATH.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()), 0);

    Settings loaded;
    loaded.LoadFrom(file);
    EXPECT_EQ(loaded.StationID, 7);
    EXPECT_EQ(loaded.SoundVolume(), 56);
    EXPECT_EQ(loaded.RotateMode, Settings::RotateModes::TwoFingers);
    EXPECT_TRUE(loaded.InfoPopupSettings.CellBonusLife);
    // 2 was set before the save, yet a fresh object still shows its own default of 1 after
    // loading.
    EXPECT_EQ(loaded.PlayerCount, 1);
    // Loading also records the path in FullFilename.
    EXPECT_EQ(loaded.FullFilename, file);
}

// Hundredths such as 0.29 have no exact binary form, so plain truncation could come back one
// percent low; the loop checks that each whole percent from 0 to 100 survives the way through the
// volume and back.
TEST_F(SettingsTest, SoundVolumeIsTheMasterVolumeClampedAndTruncated) {
    for (int percent = 0; percent <= 100; ++percent) {
        settings.SetSoundVolume(percent);
        EXPECT_EQ(settings.SoundVolume(), percent);
    }
    settings.SetSoundVolume(250);
    EXPECT_EQ(settings.SoundVolume(), 100);
    settings.SetSoundVolume(-5);
    EXPECT_EQ(settings.SoundVolume(), 0);
    engine::NullAudioDevice output;
    // 0.567 is 56.7 percent and reads as 56, where rounding would give 57. The volume is set on
    // the device itself, so the 56 shows that SoundVolume reports the attached device's volume.
    output.SetMasterVolume(0.567f);
    settings.AttachAudio(output);
    EXPECT_EQ(settings.SoundVolume(), 56);
}

TEST_F(SettingsTest, LoadingReadsWhatIsThereAndDefaultsTheRest) {
    // Counts the LanguageLoaded notifications; one load must raise exactly one.
    int told = 0;
    engine::Subscription s = settings.LanguageLoaded.Add([&](Languages) { ++told; });
    // Extra and Other are names the settings do not know; they must be passed over without hiding
    // the InfoPopupSettings node that follows them. SoundVolume 250 is there to show that a loaded
    // value is clamped to 100 just like one that is set.
    WriteFile(
        "SkinIndex=\"3\" Language=\"English\" SoundVolume=\"250\" IsTutorialWatched=\"True\" Extra=\"x\" "
        "StationID=\"" +
            ScrambleValue(12) + "\"",
        "\r\n   <Other a=\"1\" />\r\n   <InfoPopupSettings Bomb=\"1\" />");
    // Both fields get a value other than their default first, so the checks below can tell a field
    // that was reset from one that was left alone.
    settings.RateAppCount = 9;
    settings.InfoPopupSettings.Razor = true;
    settings.LoadFrom(file);
    EXPECT_EQ(settings.SkinIndex, 3);
    EXPECT_EQ(settings.Language(), Languages::English);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(settings.StationID, 12);
    EXPECT_EQ(settings.RateAppCount, 0); // missing: the default, not what was there
    EXPECT_EQ(settings.SoundVolume(), 100);
    EXPECT_EQ(settings.MusicVolume, 100);
    EXPECT_TRUE(settings.IsTutorialWatched);
    EXPECT_EQ(settings.PutMode, Settings::PutModes::SingleClick);
    EXPECT_TRUE(settings.InfoPopupSettings.Bomb);
    EXPECT_FALSE(settings.InfoPopupSettings.Razor); // the node replaces the record
}

// Each row spoils at most one value. The load must not throw, must log one warning naming the
// attribute and its text, and must still read the other values.
TEST_F(SettingsTest, AnUnusableValueReadsAsItsDefaultAndCostsNothingElse) {
    // In the rows with a bad root attribute this stands after it, so reading 12 shows that the
    // loading went on past the bad value.
    const std::string station = "StationID=\"" + ScrambleValue(12) + "\"";
    const struct {
        std::string rootAttributes;
        std::string children;
        std::string warning; // "" for none
    } cases[] = {
        {"SkinIndex=\"3\" PutMode=\"Triple\" " + station, "",
         "Attribute 'PutMode' is not a member of its enumeration: 'Triple': the setting reads as its "
         "default."},
        {"SkinIndex=\"3\" Language=\"Klingon\" " + station, "", // as a newer version might write
         "Attribute 'Language' is not a member of its enumeration: 'Klingon': the setting reads as its "
         "default."},
        {"SkinIndex=\"abc\" " + station, "",
         "Attribute 'SkinIndex' is not a 32-bit integer: 'abc': the setting reads as its default."},
        {"SkinIndex=\"3\" RateAppCount=\"99999999999\" " + station, "",
         "Attribute 'RateAppCount' is not a 32-bit integer: '99999999999': the setting reads as its "
         "default."},
        {"SkinIndex=\"3\" " + station, "\r\n   <InfoPopupSettings Razor=\"\" Bomb=\"1\" />",
         "Attribute 'Razor' is not a boolean: '': the setting reads as its default."},
        {station, "", ""}, // no SkinIndex: 0 like any other missing value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rootAttributes + c.children);
        i18n::Trans::SetCurrentLanguage(Languages::English);
        WriteFile(c.rootAttributes + " JumpMode=\"LongClick\" ShareAppCount=\"5\" MusicVolume=\"40\"",
                  c.children);
        // These differ from the defaults, so a load that merely skipped a bad or missing value
        // would be caught: SkinIndex must go from 7 to 3 or to 0, never stay at 7.
        settings.SkinIndex = 7;
        settings.RateAppCount = 7;
        settings.PutMode = Settings::PutModes::DoubleClick;
        settings.InfoPopupSettings.Razor = true;
        // Created anew for each row, so the warnings of one row are not counted in the next.
        testing_support::LogCapture log;
        settings.LoadFrom(file);
        EXPECT_EQ(settings.StationID, 12);
        EXPECT_EQ(settings.JumpMode, Settings::JumpModes::LongClick);
        EXPECT_EQ(settings.ShareAppCount, 5);
        EXPECT_EQ(settings.MusicVolume, 40);
        EXPECT_EQ(settings.Language(), Languages::English);
        // The rows that start with SkinIndex 3 keep it; the one with 'abc' and the one without the
        // attribute both give 0.
        EXPECT_EQ(settings.SkinIndex, c.rootAttributes.starts_with("SkinIndex=\"3\"") ? 3 : 0);
        EXPECT_EQ(settings.RateAppCount, 0);
        EXPECT_EQ(settings.PutMode, Settings::PutModes::SingleClick);
        // Only one row has an InfoPopupSettings node, and its empty Razor reads as false; in the
        // others the true set above is still there.
        EXPECT_EQ(settings.InfoPopupSettings.Razor, c.children.empty()); // no node: the record stays
        // An ASSERT and not an EXPECT, because lines[0] below must not be touched when nothing was
        // logged.
        ASSERT_EQ(log.lines.size(), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.lines[0].text;
        }
    }
}

// A cut file makes LoadFrom throw, but what was read completely before the cut is already in the
// settings by then.
TEST_F(SettingsTest, AFileCutShortKeepsWhatStoodBeforeTheCut) {
    const std::string whole =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Settings SkinIndex=\"2\" StationID=\"" +
        ScrambleValue(12) +
        "\" RateAppCount=\"3\" ShareAppCount=\"4\">\r\n   <InfoPopupSettings Bomb=\"1\" "
        "Brick=\"1\" />\r\n</Settings>";
    // SkinIndex, StationID and RateAppCount stand before each of the cuts, so only the last root
    // value and the two child attributes differ from row to row.
    const struct {
        const char* cutBefore;
        int shareAppCount;
        bool brick;
    } cases[] = {
        {"4\">", 0, false},  // inside the last root value
        {"=\"4", 0, false},  // between a name and its value
        {"Brick", 4, false}, // inside the child node
        {"</Settings>", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutBefore);
        // The text from cutBefore on is dropped: cutting before 4"> leaves the file ending in
        // ShareAppCount=" and cutting before ="4 leaves it ending in the bare name. Neither gives
        // a value, so the 9 set below becomes the default 0.
        WriteBytes(file, whole.substr(0, whole.find(c.cutBefore)));
        settings.ShareAppCount = 9;
        // A file cut before the child node leaves this record as it was, so it has to start from a
        // known state in each row.
        settings.InfoPopupSettings.Reset();
        EXPECT_NE(ErrorText([&] { settings.LoadFrom(file); }).find("EOF"), std::string::npos);
        EXPECT_EQ(settings.SkinIndex, 2);
        EXPECT_EQ(settings.StationID, 12);
        EXPECT_EQ(settings.RateAppCount, 3);
        EXPECT_EQ(settings.ShareAppCount, c.shareAppCount);
        // Bomb is read whenever the cut falls behind the root's start tag; with the cut before
        // Brick, Bomb="1" is already complete and counts although its node never ends.
        EXPECT_EQ(settings.InfoPopupSettings.Bomb,
                  std::string(c.cutBefore) != "4\">" && std::string(c.cutBefore) != "=\"4");
        EXPECT_EQ(settings.InfoPopupSettings.Brick, c.brick);
    }
}

// A plain 12 is not a scrambled value. It is not taken as 12, the earlier 5 is not kept either,
// and the load goes through with a single warning.
TEST_F(SettingsTest, UnreadableProgressReadsZeroWithAWarning) {
    testing_support::LogCapture log;
    WriteFile("SkinIndex=\"0\" StationID=\"12\"");
    settings.StationID = 5;
    settings.LoadFrom(file);
    EXPECT_EQ(settings.StationID, 0);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
}

TEST_F(SettingsTest, BrokenFilesFailClearly) {
    // A missing file has a message of its own, unlike a file that is there but cannot be read,
    // which the last loop covers.
    EXPECT_EQ(ErrorText([&] { settings.LoadFrom(file); }), "ERROR-1638: File not found: '" + file + "'.");
    // The random bytes are given with their length because they hold a zero byte: built from the
    // pointer alone, the string would end after three bytes. The 9 counts the literal's closing
    // zero too.
    const std::string cases[] = {
        "",                                                                 // empty
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Settings SkinIndex=\"0\"", // truncated
        std::string("\x13\x88\xFF\x00<<\"&", 9),                            // random bytes
        "<!-- the options -->\r\n<Settings SkinIndex=\"0\" />",             // no comments in the dialect
    };
    for (const std::string& bytes : cases) {
        WriteBytes(file, bytes);
        EXPECT_NE(ErrorText([&] { settings.LoadFrom(file); }), "(no error)") << bytes;
    }
    for (const testing_support::Hostile kind : testing_support::ALL_HOSTILE) {
        testing_support::PutHostile(file, kind, Settings::MAX_FILE_BYTES);
        // rfind from position 0 can match only at the very start, so this checks the prefix with
        // the file name and leaves the reason after it open.
        EXPECT_EQ(ErrorText([&] { settings.LoadFrom(file); }).rfind("Cannot read '" + file + "': ", 0), 0u)
            << testing_support::HostileName(kind);
    }
}

#ifdef __linux__
// Saves a good file, makes the next save fail, and expects the first one to be still there
// unchanged.
TEST_F(SettingsTest, ASaveThatFailsHalfWayLeavesThePreviousFileReadable) {
    settings.StationID = 9;
    settings.Save(file);
    const std::string good = ReadBytes(file);

    // The new file goes to a full disk: the writing fails part of the way through.
    {
        // The declaration with its byte order mark and line break takes 43 bytes, so 100 bytes end
        // inside the root node. The limit has its own scope because it must be lifted before the
        // checks that follow.
        const testing_support::FileSizeLimit fullDisk(100);
        settings.StationID = 10;
        EXPECT_NE(ErrorText([&] { settings.Save(file); }), "(no error)");
    }
    EXPECT_EQ(ReadBytes(file), good);
    // symlink_status does not follow links, so even a dangling link left under the .saving name
    // would be noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file + ".saving")));

    Settings loaded;
    loaded.LoadFrom(file);
    // 9 and not 10: the failed save changed the object in memory but not the file.
    EXPECT_EQ(loaded.StationID, 9);
}
#endif

} // namespace
