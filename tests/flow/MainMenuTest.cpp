// The main menu: the blinking invitations to rate and share, the players' buttons, the language
// switch, the back key, the debug toggle of development devices and a logo that fails.

#include "flow/MainMenu.h"

#include "app/ParentalControlPopupWindow.h"
#include "app/ShareHelper.h"
#include "common/CommonMath.h"
#include "content/scenes/PieceArt.h"
#include "effects/BlinkingColorsAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/LoopLogo.h"
#include "i18n/SpriteSelector.h"
#include "i18n/TranslatedText.h"
#include "persistence/Settings.h"
#include "support/AppWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using effects::BlinkingColorsAnimation;
using engine::Node;
using flow::MainMenu;
using persistence::Settings;

// The members are initialised in the order they are declared: MakeParts() uses window, and window
// uses world, so these three must keep their order. The constructor body then adds what needs the
// finished parts, and creates the application object last, because that shows the menu.
struct MainMenuTest : ::testing::Test {
    testing_support::AppWorld world;
    Node* window = world.canvas->AddChild("MainMenu");
    flow::MainMenuParts parts = MakeParts();
    i18n::TranslatedText* caption = nullptr;
    MainMenu* menu = nullptr;
    app::EscHandlerWindow* map = world.canvas->AddChild("Map")->AddComponent<app::EscHandlerWindow>();
    app::ParentalControlPopupWindow* gate = nullptr;
    app::ProgramGlobal* global = nullptr;

    MainMenuTest() {
        // The logo is random, so the seed is set before the menu is shown and builds it.
        common::CommonMath::Seed(5);
        content::CreatePipeSettings(*world.canvas); // what the logo's pipes are drawn with
        caption = window->AddChild("Caption")
                      ->AddComponent<engine::Label>()
                      ->GetNode()
                      .AddComponent<i18n::TranslatedText>();
        // Hungarian comes first and English second, the same order as in the flag's SpriteList; a
        // swapped list would show the wrong language after a switch.
        caption->TranslationList = {"Egy játékos", "One player"};
        menu = window->AddComponent<MainMenu>(parts);
        Node* gateNode = world.canvas->AddChild("Gate");
        gate = gateNode->AddComponent<app::ParentalControlPopupWindow>(
            gateNode->AddChild("MathText")->AddComponent<engine::Label>());
        app::ProgramGlobalScene setup;
        setup.MainMenu = menu;
        setup.MapWindow = map;
        setup.ParentalControlPopupWindow = gate;
        // Two different addresses, so that the rating test can tell by the opened one which
        // platform was chosen.
        setup.AppUrlIOS = "https://store.example/ios";
        setup.AppUrlOther = "https://store.example/other";
        global = world.MakeProgramGlobal(std::move(setup)); // shows the menu
    }

    // Runs as a member initialiser, before the constructor body: it may use world and window, but
    // menu, gate and global are still null here.
    flow::MainMenuParts MakeParts() {
        flow::MainMenuParts p;
        p.AppNameText = window->AddChild("AppName")->AddComponent<engine::Label>();
        p.ButtonRateAppBlinkingColorsAnimation = Halo("RateHalo");
        p.ButtonShareAppBlinkingColorsAnimation = Halo("ShareHalo");
        Node* flag = window->AddChild("Flag");
        flag->AddComponent<engine::Image>();
        p.LanguageFlagTranslatedSpriteSelector = flag->AddComponent<i18n::TranslatedSpriteSelector>();
        p.LanguageFlagTranslatedSpriteSelector->SpriteList = {"art/ui/FlagHu.svg", "art/ui/FlagEn.svg"};
        Node* logo = window->AddChild("LoopLogo");
        // The logo is fitted to the size of its node, so the node gets one before the menu is
        // shown.
        logo->SetSizeDelta({720, 480});
        p.LoopLogo = logo->AddComponent<flow::LoopLogo>();
        return p;
    }
    // The image is added before the animation on the same node, as for the flag above.
    BlinkingColorsAnimation* Halo(const std::string& name) {
        Node* node = window->AddChild(name);
        node->AddComponent<engine::Image>();
        return node->AddComponent<BlinkingColorsAnimation>();
    }
    bool RateBlinks() const { return menu->ButtonRateAppBlinkingColorsAnimation->IsBlinking(); }
    bool ShareBlinks() const { return menu->ButtonShareAppBlinkingColorsAnimation->IsBlinking(); }
};

TEST_F(MainMenuTest, StartsShownWithTheTitleAndALogo) {
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(map->IsShown());
    EXPECT_EQ(menu->AppNameText->Text(), "Zarnelo");
    EXPECT_EQ(menu->LoopLogo->GetNode().ChildCount(), 1u);
}

// Rate every 4th completed station until rated once; share every 6th while shared at most 3 times.
TEST_F(MainMenuTest, TheRateAndShareButtonsBlinkAtTheirProgressValues) {
    // Station 12 is a multiple of both 4 and 6, so both blink until a count stops one: rated once
    // ends the first, shared 3 times still blinks and 4 times does not. Station 8 divides by 4
    // alone, 18 by 6 alone and 13 by neither. Station 0 would divide by both, yet with nothing
    // completed neither may blink.
    struct Case {
        int station, rated, shared;
        bool rate, share;
    };
    for (const Case c :
         {Case{12, 0, 0, true, true}, Case{12, 1, 0, false, true}, Case{12, 1, 4, false, false},
          Case{12, 0, 3, true, true}, Case{0, 0, 0, false, false}, Case{8, 0, 0, true, false},
          Case{18, 0, 0, false, true}, Case{13, 0, 0, false, false}}) {
        Settings::The().StationID = c.station;
        Settings::The().RateAppCount = c.rated;
        Settings::The().ShareAppCount = c.shared;
        // The menu stays open through all the cases, so each new set of values needs its own
        // refresh.
        menu->RefreshBlinking();
        EXPECT_EQ(RateBlinks(), c.rate) << c.station << " " << c.rated << " " << c.shared;
        EXPECT_EQ(ShareBlinks(), c.share) << c.station << " " << c.rated << " " << c.shared;
    }
}

// A press stops that button's blinking until the next refresh: coming back from the map, the
// application regaining the focus or coming back from the background.
TEST_F(MainMenuTest, APressStopsTheBlinkingUntilTheMenuComesBack) {
    // 12 makes both buttons blink, so the presses below have something to stop. For the buttons to
    // blink again later, the presses must leave RateAppCount at 0 and ShareAppCount at 3 or less.
    Settings::The().StationID = 12;
    menu->RefreshBlinking();
    menu->ButtonRateApp_Clicked();
    menu->ButtonShareApp_Clicked();
    EXPECT_FALSE(RateBlinks());
    EXPECT_FALSE(ShareBlinks());
    EXPECT_FALSE(gate->IsShown()) << "no gate off Apple devices";

    // Losing the focus must not refresh; gaining it must.
    world.device.FocusChanged.Invoke(false);
    EXPECT_FALSE(RateBlinks());
    world.device.FocusChanged.Invoke(true);
    EXPECT_TRUE(RateBlinks() && ShareBlinks());
    // Pressed again before each way of coming back, so that the blinking seen afterwards can come
    // from that way alone.
    menu->ButtonRateApp_Clicked();
    world.device.PauseChanged.Invoke(false);
    EXPECT_TRUE(RateBlinks());
    menu->ButtonRateApp_Clicked();
    // The map is shown with the menu as its parent, so closing it shows the menu again, and with
    // that comes the refresh.
    map->Show(menu);
    map->Close();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(RateBlinks());
}

TEST_F(MainMenuTest, OnAppleDevicesTheRatingWaitsForTheGate) {
    // Opens its pages through the test device, which keeps them in openedUrls.
    world.canvas->AddComponent<app::ShareHelper>(world.device);
    menu->ButtonRateApp_Clicked();
    EXPECT_EQ(world.device.openedUrls, std::vector<std::string>{"https://store.example/other"}) << "at once";
    EXPECT_FALSE(gate->IsShown());

    // Emptied so that the check for no opened page speaks of the second press alone.
    world.device.openedUrls.clear();
    world.device.platform = engine::device::Platform::IOS;
    menu->ButtonRateApp_Clicked();
    EXPECT_TRUE(gate->IsShown());
    EXPECT_TRUE(menu->IsShown()) << "the gate lies over the menu";
    EXPECT_TRUE(world.device.openedUrls.empty());
    // Enters the right answer as the user would; OK then closes the gate and opens the page that
    // the press had asked for.
    gate->MathText->SetText(gate->Solution());
    gate->ButtonOK_Clicked();
    EXPECT_EQ(world.device.openedUrls, std::vector<std::string>{"https://store.example/ios"});
    EXPECT_FALSE(gate->IsShown());
}

TEST_F(MainMenuTest, ThePlayerButtonsSetThePlayerCountAndOpenTheMap) {
    // Two players first, then one, so the second round must overwrite the value of the first.
    for (const int players : {2, 1}) {
        // A new frame and an emptied event list make the one "Button" sound below belong to this
        // press.
        world.Step();
        world.audio.ClearEvents();
        menu->ButtonPlayerCountXXX_Clicked(players);
        EXPECT_EQ(Settings::The().PlayerCount, players);
        EXPECT_TRUE(map->IsShown());
        EXPECT_FALSE(menu->IsShown());
        // The parent is what Close returns to; without it the menu would not come back below.
        EXPECT_EQ(map->parent, menu);
        EXPECT_EQ(world.Played("Button"), 1);
        map->Close();
        EXPECT_TRUE(menu->IsShown());
    }
}

TEST_F(MainMenuTest, TheLanguageButtonSwitchesAndTranslatesTheWholeMenu) {
    ASSERT_EQ(i18n::Trans::CurrentLanguage(), i18n::Languages::English);
    menu->ButtonLanguage_Clicked();
    EXPECT_EQ(i18n::Trans::CurrentLanguage(), i18n::Languages::Magyar);
    // The choice must reach the stored settings as well as the running language.
    EXPECT_EQ(Settings::The().Language(), i18n::Languages::Magyar);
    EXPECT_EQ(menu->AppNameText->Text(), "Bivarka");
    EXPECT_EQ(caption->Text(), "Egy játékos");
    EXPECT_EQ(menu->LanguageFlagTranslatedSpriteSelector->Sprite(), "art/ui/FlagHu.svg");
    menu->ButtonLanguage_Clicked();
    EXPECT_EQ(menu->AppNameText->Text(), "Zarnelo");
    EXPECT_EQ(menu->LanguageFlagTranslatedSpriteSelector->Sprite(), "art/ui/FlagEn.svg");
}

// A language changed elsewhere (the settings of the play screen) reaches the title too.
TEST_F(MainMenuTest, AnyLanguageChangeRetitlesTheMenu) {
    // Goes through the application object and not the menu's button, so the menu has to follow the
    // change by itself.
    global->ChangeLanguage(nullptr, i18n::Languages::Magyar);
    EXPECT_EQ(menu->AppNameText->Text(), "Bivarka");
}

TEST_F(MainMenuTest, TheBackKeyNeverLeavesTheMenuButAnotherCloseQuitsWithTheSettingsSaved) {
    // Removed first, so that a file found at the end can only have been written by the Close
    // below.
    std::filesystem::remove(world.SettingsFile());
    for (int frame = 0; frame < 5; ++frame)
        world.StepWithBackKey();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(world.device.quitRequested);
    EXPECT_FALSE(std::filesystem::exists(world.SettingsFile()));

    // A frame without the back key in between, so that the Close below is not taken for one that
    // the key caused.
    world.Step();
    menu->Close();
    EXPECT_TRUE(world.device.quitRequested);
    EXPECT_TRUE(std::filesystem::exists(world.SettingsFile()));
}

// A long press on the title flips debug mode only on a device of the development list.
TEST_F(MainMenuTest, OnlyDevelopmentDevicesToggleDebugMode) {
    int changes = 0;
    const engine::Subscription subscription = global->OnIsDebugChanged.Add([&](bool) { ++changes; });
    menu->ButtonAppName_OnLongClicked();
    EXPECT_FALSE(global->IsDebug());
    // A list that names only another device must still refuse, and the event must not fire for a
    // refused press.
    menu->DevelopmentDeviceIdentifiers = {"someone else's"};
    menu->ButtonAppName_OnLongClicked();
    EXPECT_FALSE(global->IsDebug());
    EXPECT_EQ(changes, 0);

    // Added behind the foreign identifier, so the match has to be found beyond the first entry.
    menu->DevelopmentDeviceIdentifiers.push_back(world.device.deviceIdentifier);
    menu->ButtonAppName_OnLongClicked();
    EXPECT_TRUE(global->IsDebug());
    menu->ButtonAppName_OnLongClicked();
    EXPECT_FALSE(global->IsDebug());
    // One event for switching on and one for switching off.
    EXPECT_EQ(changes, 2);
}

// The logo's failure is the logo's alone: logged, it never reaches whoever shows the menu, and the
// menu is shown, titled, blinking and leads on as it should.
TEST_F(MainMenuTest, AFailingLogoLeavesTheRestOfTheMenuWorking) {
    // Three characters are not the size of a full map, so the build stops with the error for a
    // wrong size.
    menu->LoopLogo->Map = "s.e";
    // 4 is a multiple of 4, so the rate button must blink; that shows the refresh is not lost with
    // the logo.
    Settings::The().StationID = 4;
    // The constructor has already shown the menu with a good logo; this second showing must remove
    // that one and fail to build the next, hence the child count of 0 below.
    EXPECT_NO_THROW(menu->Show(nullptr));
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "ERROR-4925"));
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->AppNameText->Text(), "Zarnelo");
    EXPECT_TRUE(RateBlinks());
    EXPECT_EQ(menu->LoopLogo->GetNode().ChildCount(), 0u);
    menu->ButtonPlayerCountXXX_Clicked(1);
    EXPECT_TRUE(map->IsShown());
}

} // namespace
