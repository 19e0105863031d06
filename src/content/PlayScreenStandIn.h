#pragma once
// The window the game opens at start until its play screen exists: the play screen's place in the
// window stack, for the station it would play (the next one, or --station N). It shows the game's
// name and the station's title, and leads to the settings, the about window, the other language
// and the pause dialog. As on the play screen, the back key pauses; leaving from the pause dialog
// quits the game, since there is no map to go back to yet.

#include "app/EscHandlerWindow.h"

#include <optional>

namespace engine {
class Label;
}
namespace app {
class AboutWindow;
class DialogPopupWindow;
class SettingsWindow;
} // namespace app

namespace content {

struct PlayScreenStandInParts {
    engine::Ref<engine::Label> AppNameText, StationText;
    engine::Ref<app::DialogPopupWindow> PausePopupWindow;
    engine::Ref<app::SettingsWindow> SettingsWindow;
    engine::Ref<app::AboutWindow> AboutWindow;
};

class PlayScreenStandIn : public app::EscHandlerWindow, public PlayScreenStandInParts {
public:
    explicit PlayScreenStandIn(PlayScreenStandInParts parts) : PlayScreenStandInParts(std::move(parts)) {}

    // The station it stands for; none: the one after the last completed.
    std::optional<int> Station;
    int StationToPlay() const;

    using EscHandlerWindow::Show;
    void Show(app::EscHandlerWindow* callerWindow) override;
    // The back key: the pause dialog, never straight out.
    void Close() override;

    void ButtonPause_Clicked();
    void ButtonSettings_Clicked();
    void ButtonAbout_Clicked();
    void ButtonLanguage_Clicked();

protected:
    void Awake() override;

private:
    void RefreshTexts();

    bool listening = false; // to the application's language changes
};

} // namespace content
