/*
 * Fills two labels and routes the button clicks to other windows or to the application object.
 * Show runs the base class first, then subscribes to language changes and writes the texts, so a
 * switch made by ButtonLanguage_Clicked comes back through RefreshTexts. The title and the pause
 * dialog both take their number from StationToPlay.
 */
#include "content/PlayScreenStandIn.h"

#include "app/AboutWindow.h"
#include "app/DialogPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "app/SettingsWindow.h"
#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "persistence/Settings.h"

#include <string>

namespace content {

void PlayScreenStandIn::Awake() {
    EnsureNotNull(AppNameText, StationText, PausePopupWindow, SettingsWindow, AboutWindow);
}

int PlayScreenStandIn::StationToPlay() const {
    // With no Station set and a stored StationID of 4 this gives 5.
    return Station.value_or(persistence::Settings::The().StationID + 1);
}

void PlayScreenStandIn::Show(app::EscHandlerWindow* callerWindow) {
    EscHandlerWindow::Show(callerWindow);
    // The flag keeps a second Show from adding the handler again. Without an application object it
    // stays false, so a later Show tries once more.
    if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get(); global && !listening) {
        global->OnLanguageChanged.Add(this, [this] { RefreshTexts(); });
        listening = true;
    }
    RefreshTexts();
}

void PlayScreenStandIn::RefreshTexts() {
    if (AppNameText) AppNameText->SetText(app::ProgramGlobal::AppName());
    if (StationText)
        StationText->SetText(
            engine::Format(i18n::Trans::Get(i18n::Trans::Game::LevelXXFormat), StationToPlay()));
}

void PlayScreenStandIn::Close() {
    ButtonPause_Clicked();
}

void PlayScreenStandIn::ButtonPause_Clicked() {
    app::ProgramGlobal* global = app::ProgramGlobal::The.Get();
    if (global) global->PlayButtonAudio();
    if (PausePopupWindow)
        PausePopupWindow->ShowPopup(this, nullptr,
                                    [] {
                                        // Looked up when the callback runs instead of captured, so
                                        // the lambda holds no pointer that could be stale by then.
                                        if (app::ProgramGlobal* g = app::ProgramGlobal::The.Get())
                                            g->QuitGame();
                                    },
                                    {std::to_string(StationToPlay())});
}

void PlayScreenStandIn::ButtonSettings_Clicked() {
    if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get()) global->PlayButtonAudio();
    if (SettingsWindow) SettingsWindow->ShowPopup(this);
}

void PlayScreenStandIn::ButtonAbout_Clicked() {
    if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get()) global->PlayButtonAudio();
    if (AboutWindow) AboutWindow->Show(this);
}

void PlayScreenStandIn::ButtonLanguage_Clicked() {
    app::ProgramGlobal* global = app::ProgramGlobal::The.Get();
    if (!global) return;
    global->PlayButtonAudio();
    // Any current language other than Magyar leads to Magyar.
    const bool magyar = i18n::Trans::CurrentLanguage() == i18n::Languages::Magyar;
    global->ChangeLanguage(this, magyar ? i18n::Languages::English : i18n::Languages::Magyar);
}

} // namespace content
