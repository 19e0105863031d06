/*
 * Ties the start screen's buttons to the application object, which is looked up when needed and
 * may be absent. Showing the menu, or coming back to it, recomputes the blinking from the settings
 * and sets the texts again; a return to the foreground renews only the blinking, a language change
 * only the texts. Rating and sharing take one common path, through a gate, to the application's
 * own action.
 */
#include "flow/MainMenu.h"

#include "app/AboutWindow.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "effects/BlinkingColorsAnimation.h"
#include "engine/core/Guarded.h"
#include "engine/ui/Label.h"
#include "flow/LoopLogo.h"
#include "i18n/SpriteSelector.h"
#include "persistence/Settings.h"

#include <algorithm>

namespace flow {

using app::ProgramGlobal;
using effects::BlinkingColorsAnimation;
using persistence::Settings;

void MainMenu::Awake() {
    EnsureNotNull(AppNameText, ButtonShareAppBlinkingColorsAnimation, ButtonRateAppBlinkingColorsAnimation,
                  LanguageFlagTranslatedSpriteSelector, LoopLogo);
}

// Called at each show, but adds the handlers once. The flag is set only when the application
// object exists, so a show that comes before it leaves the work to a later one.
void MainMenu::ListenToApplication() {
    ProgramGlobal* global = ProgramGlobal::The.Get();
    if (listening || !global) return;
    listening = true;
    global->OnLanguageChanged.Add(this, [this] { RefreshLanguage(); });
    // Back in the foreground the progress may have changed (a rating finished in the store).
    engine::device::Device& device = global->GetDevice();
    focusSubscription = device.FocusChanged.Add([this](bool focused) {
        if (focused) RefreshBlinking();
    });
    // This event has the opposite sense: false means the game runs again. If both events come on
    // one return, the second refresh gives the same result.
    pauseSubscription = device.PauseChanged.Add([this](bool paused) {
        if (!paused) RefreshBlinking();
    });
}

void MainMenu::Show(app::EscHandlerWindow* callerWindow) {
    EscHandlerWindow::Show(callerWindow);
    ListenToApplication();
    RefreshBlinking();
    RefreshLanguage();
    // The logo is a callback of its own: a search that fails leaves it empty, logged, and the menu
    // (and whoever showed it, the start of the game among them) goes on.
    if (LoopLogo) engine::Guarded([this] { LoopLogo->CreateSampleLoop(); });
}

// The logo is left alone here, so the loop stays the same until the next Show.
void MainMenu::ReShow(app::EscHandlerWindow* closedChildWindow) {
    EscHandlerWindow::ReShow(closedChildWindow);
    RefreshBlinking();
    RefreshLanguage();
}

// Neither way calls the base class's Close: the back key does nothing, and any other close only
// asks the application to quit.
void MainMenu::Close() {
    if (BackKeyDown()) return;
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) global->QuitGame();
}

// Both buttons are switched off first, so one whose condition no longer holds stops blinking.
void MainMenu::RefreshBlinking() {
    BlinkingColorsAnimation* rate = ButtonRateAppBlinkingColorsAnimation.Get();
    BlinkingColorsAnimation* share = ButtonShareAppBlinkingColorsAnimation.Get();
    BlinkingColorsAnimation::SetBlinking(rate, false);
    BlinkingColorsAnimation::SetBlinking(share, false);
    const Settings& settings = Settings::The();
    const int station = settings.StationID;
    // Station 0 must be ruled out: 0 % 4 is 0, so a new player would be asked at once. With both
    // counts at 0, station 8 blinks rate, 6 blinks share and 12 blinks both.
    if (station > 0 && station % RATE_EVERY_STATIONS == 0 && settings.RateAppCount <= RATE_COUNT_LIMIT)
        BlinkingColorsAnimation::SetBlinking(rate, true);
    if (station > 0 && station % SHARE_EVERY_STATIONS == 0 && settings.ShareAppCount <= SHARE_COUNT_LIMIT)
        BlinkingColorsAnimation::SetBlinking(share, true);
}

void MainMenu::RefreshLanguage() {
    if (AppNameText) AppNameText->SetText(ProgramGlobal::AppName());
    i18n::Trans::RefreshTranslatedTextsUnder(&GetNode());
}

void MainMenu::ButtonPlayerCountXXX_Clicked(int playerCount) {
    ProgramGlobal* global = ProgramGlobal::The.Get();
    if (!global) return;
    global->PlayButtonAudio();
    // Kept for this run only: the next save writes it.
    Settings::The().PlayerCount = playerCount;
    if (global->MapWindow) global->MapWindow->Show(this);
}

void MainMenu::ButtonLanguage_Clicked() {
    ProgramGlobal* global = ProgramGlobal::The.Get();
    if (!global || !LanguageFlagTranslatedSpriteSelector) return;
    global->PlayButtonAudio();
    // Swaps index 0 and 1, so it relies on there being two languages whose enum values match the
    // flag's indices.
    const int other = 1 - LanguageFlagTranslatedSpriteSelector->Index();
    global->ChangeLanguage(this, static_cast<i18n::Languages>(other));
}

void MainMenu::ButtonRateApp_Clicked() {
    InviteOutside(ButtonRateAppBlinkingColorsAnimation.Get(), &ProgramGlobal::ButtonRateApp_Clicked);
}

void MainMenu::ButtonShareApp_Clicked() {
    InviteOutside(ButtonShareAppBlinkingColorsAnimation.Get(), &ProgramGlobal::ButtonShareApp_Clicked);
}

// The blinking stops before the gate, so it is off even if the action never runs; the next
// RefreshBlinking turns it on again while the progress and the count still call for it.
void MainMenu::InviteOutside(BlinkingColorsAnimation* blinking, void (ProgramGlobal::*action)()) {
    BlinkingColorsAnimation::SetBlinking(blinking, false);
    ProgramGlobal* global = ProgramGlobal::The.Get();
    if (!global) return;
    // The callback holds only the method pointer and looks the application object up again when it
    // runs, so it does not depend on this call's pointer.
    app::RunBehindGate(*this, global->ParentalControlPopupWindow.Get(), [action] {
        if (ProgramGlobal* g = ProgramGlobal::The.Get()) (g->*action)();
    });
}

void MainMenu::ButtonAbout_Clicked() {
    ProgramGlobal* global = ProgramGlobal::The.Get();
    if (!global) return;
    global->PlayButtonAudio();
    if (global->AboutWindow) global->AboutWindow->Show(this);
}

void MainMenu::ButtonMoreGames_Clicked() {
    // The application object's own: the button sound, then the maker's page of games.
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) global->ButtonDeveloper_Clicked();
}

// The identifier must equal a list entry exactly, so with an empty list the press does nothing.
// Debug mode also unlocks every station on the map.
void MainMenu::ButtonAppName_OnLongClicked() {
    ProgramGlobal* global = ProgramGlobal::The.Get();
    if (!global) return;
    const std::string device = global->GetDevice().DeviceIdentifier();
    const auto& known = DevelopmentDeviceIdentifiers;
    if (std::find(known.begin(), known.end(), device) == known.end()) return;
    global->SetIsDebug(!global->IsDebug());
}

} // namespace flow
