#pragma once
// MainMenu: the start screen at the bottom of the window stack. The game's name with a logo of
// pipes under it, one- and two-player buttons that open the map, the language switch with its
// flag, and the ways out: rate, share, about, the maker's other games. The rate and share buttons
// blink at some progress values to invite the player; a long press on the title flips the debug
// mode, on development devices only. The back key never leaves the menu.

#include "app/EscHandlerWindow.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}
namespace app {
class ProgramGlobal;
}
namespace effects {
class BlinkingColorsAnimation;
}
namespace i18n {
class TranslatedSpriteSelector;
}

namespace flow {

class LoopLogo;

// What the scene sets up for the main menu.
struct MainMenuParts {
    engine::Ref<engine::Label> AppNameText;
    engine::Ref<effects::BlinkingColorsAnimation> ButtonShareAppBlinkingColorsAnimation;
    engine::Ref<effects::BlinkingColorsAnimation> ButtonRateAppBlinkingColorsAnimation;
    // The flag on the language button; its index is the current language.
    engine::Ref<i18n::TranslatedSpriteSelector> LanguageFlagTranslatedSpriteSelector;
    engine::Ref<flow::LoopLogo> LoopLogo;
    // The devices (their DeviceIdentifier) on which a long press on the title flips debug mode.
    std::vector<std::string> DevelopmentDeviceIdentifiers;
};

class MainMenu : public app::EscHandlerWindow, public MainMenuParts {
public:
    // Progress at which the rate and the share buttons blink: every RATE_EVERY_STATIONS-th
    // completed station until the player has rated once, every SHARE_EVERY_STATIONS-th while they
    // have shared at most SHARE_COUNT_LIMIT times.
    static constexpr int RATE_EVERY_STATIONS = 4, SHARE_EVERY_STATIONS = 6;
    static constexpr int RATE_COUNT_LIMIT = 0, SHARE_COUNT_LIMIT = 3;

    explicit MainMenu(MainMenuParts parts) : MainMenuParts(std::move(parts)) {}

    using EscHandlerWindow::Show;
    // At start, with no caller: the blinking, the texts and a new logo.
    void Show(app::EscHandlerWindow* callerWindow) override;
    // Back from the map, the about window or a popup: the blinking and the texts again.
    void ReShow(app::EscHandlerWindow* closedChildWindow) override;
    // Not by the back key, which the menu ignores; any other close saves and quits the game.
    void Close() override;

    void ButtonPlayerCountXXX_Clicked(int playerCount);
    void ButtonLanguage_Clicked();
    void ButtonRateApp_Clicked();
    void ButtonShareApp_Clicked();
    void ButtonAbout_Clicked();
    void ButtonMoreGames_Clicked();
    void ButtonAppName_Clicked() {}
    void ButtonAppName_OnLongClicked();

    void RefreshBlinking();

protected:
    void Awake() override;

private:
    void RefreshLanguage();
    // A rate or a share: that button stops blinking, then the application's action runs, behind
    // the gate on Apple devices.
    void InviteOutside(effects::BlinkingColorsAnimation* blinking, void (app::ProgramGlobal::*action)());
    // The application object's events, taken at the first show: it is made after the windows.
    void ListenToApplication();

    bool listening = false;
    engine::Subscription focusSubscription, pauseSubscription;
};

} // namespace flow
