// The application object: start-up, the interface sounds, the layout rules, the settings file,
// and the actions that leave the game (share, rate, support mail).

#include "app/ProgramGlobal.h"
#include "app/EscHandlerWindow.h"
#include "app/ShareHelper.h"
#include "engine/device/Version.h"
#include "engine/ui/Label.h"
#include "i18n/TranslatedText.h"
#include "persistence/Settings.h"
#include "persistence/ValueScrambler.h"
#include "persistence/WindowSettings.h"
#include "support/AppWorld.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using app::EscHandlerWindow;
using app::ProgramGlobal;
using engine::LogLevel;
using engine::device::Platform;
using persistence::Settings;
using namespace std::chrono_literals;

// The art of the share pictures, in a colour of its own each. Drawn in the background, as a browser
// draws it, its pixels come only at the `drawnAtAsk`-th ask (1: at once); "Broken" never comes.
struct PictureSource : testing_support::RecordingTextureSource {
    std::vector<std::string> read;
    size_t drawnAtAsk = 1;
    // The ask is recorded before it is counted, so the count includes the current one: with
    // `drawnAtAsk` 4, asks one to three get an empty image and the fourth gets the picture.
    // Clearing `read` starts the count again.
    engine::device::PixelImage ArtPixels(const std::string& asset, engine::PixelSize size) override {
        read.push_back(asset);
        if (asset != "Normal" && asset != "Review") return {};
        if (static_cast<size_t>(std::count(read.begin(), read.end(), asset)) < drawnAtAsk) return {};
        return {size.width, size.height,
                std::vector<uint32_t>(static_cast<size_t>(size.width * size.height),
                                      asset == "Normal" ? 1u : 2u)};
    }
    // Readability is told apart from being drawn: a picture still on its way counts as readable
    // and is worth waiting for, while "Broken" can be given up at once.
    bool ArtReadable(const std::string& asset) override { return asset != "Broken"; }
};

// Nothing is started by the fixture itself. A test first prepares what start-up reads, such as the
// system language, the settings file or the scene's windows, and then calls Start.
struct ProgramGlobalTest : ::testing::Test {
    testing_support::AppWorld world;

    EscHandlerWindow* AddWindow(const std::string& name) {
        return world.canvas->AddChild(name)->AddComponent<EscHandlerWindow>();
    }
    ProgramGlobal* Start(app::ProgramGlobalScene setup = {}) {
        return world.MakeProgramGlobal(std::move(setup));
    }
};

TEST_F(ProgramGlobalTest, StartUpHidesTheWindowsLoadsOrWritesTheSettingsAndShowsTheMainMenu) {
    world.device.systemLanguage = "hu";
    app::ProgramGlobalScene setup;
    setup.MainMenu = AddWindow("MainMenu");
    setup.MapWindow = AddWindow("Map");
    setup.GameWindow = AddWindow("Game");
    setup.ShareGraphicNormal = "art/Unreadable.svg";
    setup.ShareGraphicForIOSReview = "art/Readable.svg";
    // Only one of the two pictures is marked, so the log must name the Android one and stay silent
    // about the iOS one; a check that complained about both would fail below.
    world.textures.missing["art/Unreadable.svg"] = true;
    // Start takes its setup by value, so this passes a copy and the window pointers in `setup` can
    // still be used for the checks.
    ProgramGlobal* global = Start(setup);

    EXPECT_EQ(ProgramGlobal::The.Get(), global);
    EXPECT_TRUE(setup.MainMenu->IsShown());
    EXPECT_FALSE(setup.MainMenu->parent);
    EXPECT_FALSE(setup.MapWindow->IsShown());
    EXPECT_FALSE(setup.GameWindow->IsShown());
    EXPECT_FALSE(global->IsDebug());
    // The first start: Hungarian like the system, a warning naming the file, a complete new file.
    EXPECT_EQ(i18n::Trans::CurrentLanguage(), i18n::Languages::Magyar);
    EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "Cannot find " + world.SettingsFile() +
                                                          ". Creating default settings file."));
    EXPECT_NE(testing_support::ReadBytes(world.SettingsFile()).find("Language=\"Magyar\""),
              std::string::npos);
    EXPECT_TRUE(world.log.Contains(
        LogLevel::Error, "ShareGraphicAndroid.isReadable == false. You won't be able to share it."));
    EXPECT_FALSE(world.log.Contains(LogLevel::Error,
                                    "ShareGraphicIOS.isReadable == false. You won't be able to share it."));
    // Absent scene parts are each logged; start-up goes on (about, settings, gate, FPS controller).
    EXPECT_TRUE(
        world.log.Contains(LogLevel::Error, "ERROR-1001  -  EnsureNotNull(params[1]) = null  in  Canvas"));
    EXPECT_FALSE(
        world.log.Contains(LogLevel::Error, "ERROR-1001  -  EnsureNotNull(params[0]) = null  in  Canvas"));

    // A second application object must not take over: it is logged, and `The` goes on naming the
    // first, which the rest of the program reaches through it.
    world.canvas->AddChild("Second")->AddComponent<ProgramGlobal>(world.services, app::ProgramGlobalScene{});
    EXPECT_TRUE(world.log.Contains(LogLevel::Error, "ERROR-2605"));
    EXPECT_EQ(ProgramGlobal::The.Get(), global);
}

// Covers a damaged file as opposed to an absent one: the original bytes are put aside, the
// attributes read before the break are kept, and these are written to a file that loads again.
TEST_F(ProgramGlobalTest, AFileThatCannotBeReadWholeIsKeptBesideAndWhatCouldBeReadIsSaved) {
    const std::string file = world.SettingsFile();
    testing_support::WriteBytes(file + ".unreadable", "an older copy"); // one copy: the newest
    // The text breaks off inside the value of RateAppCount, whose closing quote is lacking, so
    // StationID is the last attribute that is whole. Its value is written scrambled, the form in
    // which the settings file keeps it.
    const std::string cut =
        "<Settings SkinIndex=\"0\" StationID=\"" + persistence::ScrambleValue(12) + "\" RateAppCount=\"3";
    testing_support::WriteBytes(file, cut);
    Start();

    // The copy must hold the damaged bytes exactly and must have replaced the older copy written
    // above.
    EXPECT_EQ(testing_support::ReadBytes(file + ".unreadable"), cut);
    Settings reread;
    reread.LoadFrom(file);
    EXPECT_EQ(reread.StationID, 12);
    // The expected text stops before the position, because that number shifts with the length of
    // the scrambled value; the line is therefore matched by its beginning only.
    const std::string cause = "Cannot read " + file + " whole (Unexpected EOF. at line: 1, pos: ";
    EXPECT_TRUE(std::any_of(world.log.lines.begin(), world.log.lines.end(), [&](const auto& line) {
        return line.level == LogLevel::Warning && line.text.starts_with(cause);
    }));
    EXPECT_FALSE(
        world.log.Contains(LogLevel::Warning, "Cannot find " + file + ". Creating default settings file."));
}

struct LanguageTest : ProgramGlobalTest, ::testing::WithParamInterface<std::optional<i18n::Languages>> {};

// A Hungarian system, a file saved in English, and a start language or none.
TEST_P(LanguageTest, TheSavedLanguageWinsOverTheSystemsAndTheStartLanguageOverBoth) {
    // Written before Start, since the settings are loaded during start-up.
    testing_support::WriteBytes(
        world.SettingsFile(),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<Settings SkinIndex=\"0\" Language=\"English\" StationID=\"\">\r\n</Settings>");
    world.device.systemLanguage = "hu";
    app::ProgramGlobalScene setup;
    setup.StartLanguage = GetParam();
    Start(setup);
    // With no start language English is expected, which shows the file beating the Hungarian
    // system. With Magyar the start language must beat the file. With English both agree, and the
    // system must still lose.
    EXPECT_EQ(i18n::Trans::CurrentLanguage(), GetParam().value_or(i18n::Languages::English));
}

// GoogleTest takes the returned text as the end of the test's name and allows only letters, digits
// and underscores there, so the empty case needs a word of its own.
std::string LanguageName(const ::testing::TestParamInfo<std::optional<i18n::Languages>>& info) {
    return info.param ? std::string(common::EnumName(*info.param)) : std::string("None");
}

INSTANTIATE_TEST_SUITE_P(StartLanguages, LanguageTest,
                         ::testing::Values(std::nullopt, i18n::Languages::Magyar, i18n::Languages::English),
                         LanguageName);

TEST_F(ProgramGlobalTest, ButtonSoundsSoundAtMostOncePerFrameAndTheErrorSoundOnItsOwn) {
    ProgramGlobal* global = Start();
    world.Step();
    // Drops what has been played up to here, so that the counts below start from nothing.
    world.audio.ClearEvents();
    // Two buttons reacting to one touch, and a window closing in the same frame: one click.
    global->PlayButtonAudio();
    // Two button clicks, a close and a value change share one limit per frame, so four calls give
    // one "Button". The error sound has a limit of its own: it is heard although a button has
    // already sounded, but its two calls give one.
    global->PlayButtonAudio();
    global->PlayButtonCloseAudio();
    global->PlayValueChangedAudio();
    global->PlayErrorAudio();
    global->PlayErrorAudio();
    EXPECT_EQ(world.Played("Button"), 1);
    EXPECT_EQ(world.Played("Error"), 1);
    world.Step();
    // In the next frame the limit is lifted, and closing plays the "Button" sound: the count,
    // which runs on over both frames, goes from 1 to 2.
    global->PlayButtonCloseAudio();
    EXPECT_EQ(world.Played("Button"), 2);
    EXPECT_EQ(world.Played("Close") + world.Played("ValueChanged"), 0) << "required, but never played";
}

TEST_F(ProgramGlobalTest, TheLayoutFollowsTheHeightFrom9By16OnAndTheWidthBelow) {
    ProgramGlobal* global = Start();
    auto* scaler = world.canvas->GetComponent<engine::CanvasScaler>();
    struct Case {
        engine::Vec2 screen;
        float weight;
    };
    // A weight of 1 follows the height, 0 the width. The border is 9:16, or 0.5625: 1080 by 1920
    // meets it exactly and gets 1, while 1079 by 1920 is 0.562, just under it, and gets 0.
    for (const Case c : {Case{{1080, 1920}, 1}, Case{{1080, 2340}, 0}, Case{{1920, 1080}, 1},
                         Case{{1079, 1920}, 0}, Case{{2048, 2048}, 1}}) {
        world.scene.SetScreenSize(c.screen);
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.weight) << c.screen.x << " x " << c.screen.y;
        // The stored factor must be renewed with each change of size, or whatever converts lengths
        // with it would use that of the previous screen.
        EXPECT_EQ(global->LocalToWorldFactor, scaler->ScaleFactor());
    }
    world.scene.SetScreenSize({1080, 1920});
    EXPECT_TRUE(ProgramGlobal::IsPortrait());
    world.scene.SetScreenSize({1920, 1080});
    EXPECT_FALSE(ProgramGlobal::IsPortrait());
}

TEST_F(ProgramGlobalTest, ALandscapeScreenLaysOutInLandscapeUnitsAtLeast1920By1080) {
    Start();
    auto* scaler = world.canvas->GetComponent<engine::CanvasScaler>();
    struct Case {
        engine::Vec2 screen, units;
    };
    // A desktop window, a tablet turned sideways, an ultra-wide one and back to a phone.
    for (const Case c : {Case{{1280, 720}, {1920, 1080}}, Case{{2732, 2048}, {1920, 1439.3f}},
                         Case{{2560, 1080}, {2560, 1080}}, Case{{720, 1280}, {1080, 1920}}}) {
        world.scene.SetScreenSize(c.screen);
        const engine::Vec2 units = world.canvas->Size();
        EXPECT_NEAR(units.x, c.units.x, 0.5f) << c.screen.x << " x " << c.screen.y;
        EXPECT_NEAR(units.y, c.units.y, 0.5f) << c.screen.x << " x " << c.screen.y;
        // The reference itself has to swap with the orientation; the last case checks that it
        // swaps back.
        EXPECT_EQ(scaler->ReferenceResolution(), c.screen.x > c.screen.y ? ProgramGlobal::LANDSCAPE_REFERENCE
                                                                         : ProgramGlobal::PORTRAIT_REFERENCE);
    }
}

TEST_F(ProgramGlobalTest, TheFactorChangeEventWaitsForAChangeOfAtLeastTheThreshold) {
    ProgramGlobal* global = Start();
    std::vector<float> told;
    // Added after Start, so the factor set during start-up is not among the values told.
    global->OnLocalToWorldFactorChanged.Add(global, [&](float factor) { told.push_back(factor); });
    // Height 3840 on a 1920 reference gives 2.0; the others move it by 0.001 and by 0.002.
    world.scene.SetScreenSize({3000, 3840});
    ASSERT_EQ(told.size(), 1u);
    world.scene.SetScreenSize({3000, 3841.92f});
    EXPECT_EQ(told.size(), 1u) << "2.0 to 2.001 is no change";
    // Going back to 2.0 makes the next step a full 0.002 whichever value it is measured from.
    // Straight from 2.001 it would be only 0.001 from the size before. The return itself is below
    // the threshold and tells nothing.
    world.scene.SetScreenSize({3000, 3840});
    world.scene.SetScreenSize({3000, 3843.84f});
    ASSERT_EQ(told.size(), 2u) << "2.0 to 2.002 is one";
    EXPECT_FLOAT_EQ(told.back(), 2.002f);
}

TEST_F(ProgramGlobalTest, TheDragThresholdIsAFiftiethOfTheScreenHeightInWholePixels) {
    Start();
    auto* events = world.canvas->GetComponent<engine::EventSystem>();
    EXPECT_EQ(events->PixelDragThreshold(), 38); // 1920 / 50
    world.scene.SetScreenSize({1080, 2340});
    // 2340 / 50 is 46.8, so the fraction is cut off, not rounded. In the same way 49 / 50 is 0.98
    // and gives 0 below.
    EXPECT_EQ(events->PixelDragThreshold(), 46);
    world.scene.SetScreenSize({720, 49});
    EXPECT_EQ(events->PixelDragThreshold(), 0);
}

TEST_F(ProgramGlobalTest, ChangingTheLanguageTellsTheListenersAndRetranslatesTheCallersShownTexts) {
    ProgramGlobal* global = Start();
    EscHandlerWindow* window = AddWindow("Window");
    const auto addText = [](engine::Node& parent, const std::string& name) {
        engine::Node* node = parent.AddChild(name);
        node->AddComponent<engine::Label>();
        auto* text = node->AddComponent<i18n::TranslatedText>();
        // The texts stand in the order of the languages, Magyar first and English second; Refresh
        // puts the one for the current language into the label.
        text->TranslationList = {"magyar", "english"};
        text->Refresh();
        return node;
    };
    engine::Node* shown = addText(window->GetNode(), "Shown");
    engine::Node* hidden = addText(window->GetNode(), "Hidden");
    engine::Node* elsewhere = addText(*world.canvas, "Elsewhere");
    hidden->SetActive(false);
    // Sets a known language before the listener is added, so that `told` counts just the one
    // change that follows.
    global->ChangeLanguage(window, i18n::Languages::English);
    int told = 0;
    global->OnLanguageChanged.Add(global, [&] { ++told; });

    // The window passed in bounds the work: shown texts beneath it are translated at once, hidden
    // ones when they are next shown, and texts outside it keep their old language until something
    // refreshes them.
    global->ChangeLanguage(window, i18n::Languages::Magyar);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Settings::The().Language(), i18n::Languages::Magyar);
    EXPECT_EQ(shown->GetComponent<engine::Label>()->Text(), "magyar");
    EXPECT_EQ(elsewhere->GetComponent<engine::Label>()->Text(), "english") << "not under the caller";
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<engine::Label>()->Text(), "magyar") << "refreshed when shown";
}

TEST_F(ProgramGlobalTest, AFailedSaveIsLoggedAndTheGameGoesOn) {
    ProgramGlobal* global = Start();
    // The folders do not exist, so the file cannot be opened. SaveSettings has to deal with that
    // itself: an exception leaving it would fail the test at the call.
    Settings::The().FullFilename = world.device.dataFolder + "/no/such/folder/Settings.xml";
    global->SaveSettings();
    bool logged = false;
    // The cause in the middle of the message comes from the system and may differ, so only its
    // beginning and its end are compared.
    for (const auto& line : world.log.lines)
        logged |= line.level == LogLevel::Error && line.text.starts_with("Error saving settings. Error: ") &&
                  line.text.ends_with(".");
    EXPECT_TRUE(logged);
}

TEST_F(ProgramGlobalTest, QuittingSavesTheSettingsWhoeverAsksForIt) {
    Start();
    // Start-up has already written this file. With it removed, the station read back below can
    // only come from the save made on quitting.
    std::filesystem::remove(world.SettingsFile());
    Settings::The().StationID = 4;
    // The device's event is raised directly, without going through a method of ProgramGlobal, so
    // the save must hang on the event and not on a button of the game.
    world.device.QuitAsked.Invoke(); // the window closed, or the run's frames are done
    EXPECT_TRUE(world.device.quitRequested);
    Settings reread;
    reread.LoadFrom(world.SettingsFile());
    EXPECT_EQ(reread.StationID, 4);
}

TEST_F(ProgramGlobalTest, QuittingKeepsTheWindowsPlaceWhenItIsThePlayersAndNothingHeadless) {
    using engine::device::WindowPlace;
    using persistence::WindowSettings;
    Start();
    const std::string file = world.device.dataFolder + "/" + WindowSettings::FILE_NAME;
    const WindowPlace loaded{10, 20, 600, 700, false};
    struct Case {
        const char* what;
        std::string fileName;               // as the start-up left it: empty headless
        std::optional<WindowPlace> current; // the device's place to keep
        std::optional<WindowPlace> saved;   // what the file holds afterwards; none: no file
    };
    // The first place is left of the screen's origin, so the minus sign must survive the file. In
    // the second case the device offers no place and the loaded one is written back. The headless
    // case has a place as well, so it is not for lack of one that no file appears.
    const Case cases[] = {
        {"a window moved and full screen", file, WindowPlace{-300, 5, 800, 600, true},
         WindowPlace{-300, 5, 800, 600, true}},
        {"a window the command line placed", file, std::nullopt, loaded},
        {"headless", "", WindowPlace{0, 0, 540, 960, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file, or the one saved by the case before would be taken
        // for its own.
        std::filesystem::remove(file);
        WindowSettings::The().FullFilename = c.fileName;
        WindowSettings::The().Place = loaded;
        world.device.windowPlace = c.current;
        world.device.QuitAsked.Invoke();
        ASSERT_EQ(std::filesystem::exists(file), c.saved.has_value());
        if (!c.saved) continue;
        WindowSettings reread;
        reread.LoadFrom(file);
        EXPECT_EQ(reread.Place, c.saved);
    }
}

TEST_F(ProgramGlobalTest, TheSupportMailHasItsFieldsEscapedAndNoRawBlank) {
    i18n::Trans::SetCurrentLanguage(i18n::Languages::English);
    app::ProgramGlobalScene setup;
    setup.EmailSupport = "support@zarnelo.example";
    ProgramGlobal* global = Start(setup);
    world.device.deviceModel = "Test Model";
    global->ButtonEmail_Clicked();

    ASSERT_EQ(world.device.openedUrls.size(), 1u);
    const std::string& url = world.device.openedUrls[0];
    // The brackets around the subject are escaped too, as %5B and %5D.
    EXPECT_TRUE(url.starts_with("mailto:support@zarnelo.example?subject=%5BZarnelo%5D&body=")) << url;
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('\n'), std::string::npos);
    // A plus sign would mean that blanks were escaped as in web forms; mail programs show it as a
    // plus, so %20 is needed.
    EXPECT_EQ(url.find('+'), std::string::npos);
    EXPECT_NE(url.find("Device%20%3D%20Test%20Model%0AOS%20%3D%20Test%20OS%201.0"), std::string::npos) << url;
    EXPECT_NE(url.find(std::string("App%20Version%20%3D%20") + engine::device::ApplicationVersion()),
              std::string::npos);
    EXPECT_TRUE(world.log.Contains(LogLevel::Info, "url = " + url));
    // The body is also logged as readable text, before escaping: its line breaks are real ones
    // here, while the address holds them as %0A.
    const bool bodyLogged =
        std::any_of(world.log.lines.begin(), world.log.lines.end(), [&](const auto& line) {
            return line.text.starts_with("body = --------------------\nUser name = " +
                                         world.device.deviceIdentifier);
        });
    EXPECT_TRUE(bodyLogged);
}

// Builds its own services so that pictures come from PictureSource, which is why these tests call
// StartOn and not Start. `pictures` has to stay declared before `services`, since members are
// initialised in that order.
struct ShareTest : ProgramGlobalTest {
    PictureSource pictures;
    engine::device::Services services{world.device, world.pacing, pictures, world.audio, 1, true};
    app::ShareHelper* helper = world.canvas->AddComponent<app::ShareHelper>(world.device);
    // The clock starts at the moment of the build, from which the review period is counted. The
    // version must be one that BuildMoment can read, as the result is used unchecked.
    std::chrono::system_clock::time_point now = *app::BuildMoment(engine::device::ApplicationVersion());
    ProgramGlobal* global = nullptr;

    void StartOn(Platform platform) {
        world.device.platform = platform;
        app::ProgramGlobalScene setup;
        setup.AppUrlIOS = "ios";
        setup.AppUrlAndroid = "android";
        setup.AppUrlOther = "other";
        setup.ShareGraphicNormal = "Normal";
        setup.ShareGraphicForIOSReview = "Review";
        setup.ButtonAudio = &world.button;
        global = world.canvas->AddComponent<ProgramGlobal>(services, std::move(setup));
        // Both objects read the same `now`, so moving that one value changes the age of the build
        // and the time spent away together, without any real waiting.
        global->UtcNow = [this] { return now; };
        helper->UtcNow = [this] { return now; };
        i18n::Trans::SetCurrentLanguage(i18n::Languages::English);
    }
    // Shares, and comes back after `away`.
    void ShareAndReturn(std::chrono::seconds away) {
        // The share has to leave within the click for this to work, which it does while the
        // picture comes at the first ask. ReturnStep then plays the part of the player coming
        // back.
        global->ButtonShareApp_Clicked();
        now += away;
        helper->ReturnStep();
    }
    // The first pixel of the last picture shared, and that of a picture in `colour`, both as shared.
    uint32_t SharedPixel() const { return world.device.savedImages.back().second.rgba[0]; }
    // Sharing converts the pixels, so the expected colour goes through the same RgbCopy; comparing
    // with the raw 1 or 2 would rest on the format.
    static uint32_t Shared(uint32_t colour) { return app::RgbCopy({1, 1, {colour}}).rgba[0]; }
};

TEST_F(ShareTest, EachPlatformSharesItsOwnTextAndPictureAndTheReviewPeriodItsOwn) {
    StartOn(Platform::Android);
    ShareAndReturn(20s);
    EXPECT_EQ(world.device.shares.back().text,
              "Download Zarnelo from:\n\nGoogle Play Store: android\n\nApp Store: ios");
    EXPECT_EQ(world.device.shares.back().title, "Zarnelo");
    EXPECT_EQ(world.device.shares.back().file, world.device.dataFolder + "/screenshot.jpg");
    EXPECT_EQ(SharedPixel(), Shared(1));

    world.device.platform = Platform::IOS;
    // The first share took 20 s, so this press comes 20 s short of nine days and its return falls
    // on nine days exactly. The next press is at eleven days, when the normal picture and both
    // stores are back.
    now += 9 * 24h - 40s; // nine days after the build: the store is still reviewing
    ShareAndReturn(20s);
    EXPECT_EQ(world.device.shares.back().text, "Download Zarnelo from:\n\nApp Store: ios");
    EXPECT_EQ(SharedPixel(), Shared(2));
    now += 2 * 24h; // eleven days
    ShareAndReturn(20s);
    EXPECT_EQ(world.device.shares.back().text,
              "Download Zarnelo from:\n\nApp Store: ios\n\nGoogle Play Store: android");
    EXPECT_EQ(SharedPixel(), Shared(1));

    world.device.platform = Platform::Linux;
    ShareAndReturn(20s);
    EXPECT_EQ(world.device.shares.back().text, "other");
    // Each of the four shares lasted 20 s, long enough to count, whatever the platform.
    EXPECT_EQ(Settings::The().ShareAppCount, 4);
}

// Where the picture is drawn in the background, the share waits the frames it takes, then goes
// with it; a picture that cannot be read, or never comes, is left out rather than waited for.
TEST_F(ShareTest, AShareWaitsForAPictureStillBeingDrawnAndGoesWithoutOneThatNeverComes) {
    struct Case {
        const char* picture;
        size_t drawnAtAsk;
        int framesToShare; // after the press
        bool attached;
    };
    const int waitFrames =
        static_cast<int>(ProgramGlobal::SHARE_PICTURE_WAIT_SEC / testing_support::AppWorld::FRAME);
    StartOn(Platform::Linux);
    // The press itself makes the first ask and each frame one more, so a picture drawn at the
    // fourth ask goes out after three frames. "Broken" is not waited for at all, and the one drawn
    // at ask 1000 runs into the time limit.
    for (const Case c : {Case{"Normal", 1, 0, true}, Case{"Normal", 4, 3, true}, Case{"Broken", 1, 0, false},
                         Case{"Normal", 1000, waitFrames, false}}) {
        SCOPED_TRACE(std::string(c.picture) + " drawn at ask " + std::to_string(c.drawnAtAsk));
        world.device.shares.clear();
        world.device.savedImages.clear();
        // The source counts the asks recorded here; left standing, those of an earlier case would
        // make the picture appear too soon.
        pictures.read.clear();
        pictures.drawnAtAsk = c.drawnAtAsk;
        global->ShareGraphicNormal = c.picture;
        global->ButtonShareApp_Clicked();
        int frames = 0;
        // The bound, twice the longest wait, ends the loop if no share ever comes; the checks
        // after it then report the failure.
        for (; world.device.shares.empty() && frames < 2 * waitFrames; ++frames)
            world.Step();
        // Game time adds up by float frames: the last wait may end a frame either side.
        EXPECT_NEAR(frames, c.framesToShare, c.framesToShare == waitFrames ? 1 : 0);
        ASSERT_EQ(world.device.shares.size(), 1u);
        EXPECT_EQ(world.device.shares[0].file.has_value(), c.attached);
        if (c.attached) {
            EXPECT_EQ(SharedPixel(), Shared(1));
        }
        helper->ReturnStep();
    }
    // Pressed again while the picture is on its way: the later press is the one share.
    pictures.read.clear();
    pictures.drawnAtAsk = 3;
    world.device.shares.clear();
    global->ButtonShareApp_Clicked();
    global->ButtonShareApp_Clicked();
    // Ten frames are far more than the three asks need, so a second share still pending from the
    // first press would have gone out by now and been counted.
    for (int frame = 0; frame < 10; ++frame)
        world.Step();
    EXPECT_EQ(world.device.shares.size(), 1u);
}

TEST_F(ShareTest, OnlyAFinishedShareOrRatingIsCountedAndSaved) {
    StartOn(Platform::Android);
    // Removed so that the file's presence tells whether anything was saved: three seconds away is
    // under the limit of five, so neither the count nor the file may change.
    std::filesystem::remove(world.SettingsFile());
    ShareAndReturn(3s);
    EXPECT_EQ(Settings::The().ShareAppCount, 0);
    EXPECT_FALSE(std::filesystem::exists(world.SettingsFile()));

    global->ButtonRateApp_Clicked();
    EXPECT_EQ(world.device.openedUrls.back(), "android");
    now += 5s; // exactly the limit: counted
    helper->ReturnStep();
    EXPECT_EQ(Settings::The().RateAppCount, 1);
    // Read from the file into a fresh object, which shows that the count was saved and not merely
    // raised in memory.
    Settings reread;
    reread.LoadFrom(world.SettingsFile());
    EXPECT_EQ(reread.RateAppCount, 1);
}

TEST(ReviewPeriod, TheVersionTextNamesTheBuildMomentInUtc) {
    using namespace std::chrono;
    // 2024 is a leap year, so 29 February is a real day, and 23:59 is the last minute the format
    // can name.
    EXPECT_EQ(app::BuildMoment("20240229.2359"), sys_days{2024y / 2 / 29} + 23h + 59min);
    // Each text breaks one rule: nothing at all, a digit short, a wrong separator, 30 February,
    // month 13, hour 24, minute 60, a letter O in place of a zero, and a digit too many. None may
    // be rounded or carried over into a neighbouring date.
    for (const char* bad : {"", "2024022.2359", "20240229-2359", "20240230.1200", "20241301.1200",
                            "20240101.2400", "20240101.1260", "2024O101.1200", "20240101.12345"})
        EXPECT_FALSE(app::BuildMoment(bad)) << bad;
}

} // namespace
