#pragma once
// AboutWindow: the game's name and version, and the ways out of the game: share it, rate it,
// write to support, the maker's web page and the maker's page of games. On Apple devices each of
// them first asks the multiplication of the parental gate.

#include "app/EscHandlerWindow.h"

#include <functional>

namespace engine {
class Label;
class ScrollView;
} // namespace engine
namespace i18n {
class TranslatedText;
}

namespace app {

class ParentalControlPopupWindow;

// What the scene sets up for the about window.
struct AboutWindowParts {
    engine::Ref<engine::ScrollView> ScrollView; // the window's scrolling content
    engine::Ref<engine::Label> TextAppName;
    // Its translations carry the word before the version text, {0} (English: "Version: {0}").
    engine::Ref<i18n::TranslatedText> TextVersion;
    engine::Ref<app::ParentalControlPopupWindow> ParentalControlPopupWindow;
};

class AboutWindow : public EscHandlerWindow, public AboutWindowParts {
public:
    explicit AboutWindow(AboutWindowParts parts) : AboutWindowParts(std::move(parts)) {}

    using EscHandlerWindow::Show;
    // In place of the caller, the name and version filled in, scrolled to the top.
    void Show(EscHandlerWindow* callerWindow) override;

    void ButtonShareApp_Clicked();
    void ButtonRateApp_Clicked();
    void ButtonEmail_Clicked();
    void ButtonWeb_Clicked();
    void ButtonDeveloper_Clicked();

    // Runs the action at once, or on Apple devices after a right answer at the gate.
    void RunBehindGate(std::function<void()> action);

protected:
    void Awake() override;
};

} // namespace app
