/*
 * Fills in the about window when it is shown and sends its buttons' actions through the parental
 * gate. A button handler wraps a ProgramGlobal method with Global and gives it to RunBehindGate,
 * which hands it on, with this window and the gate popup, to the free function of the same name.
 */
#include "app/AboutWindow.h"

#include "app/ParentalControlPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "engine/device/Version.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "i18n/TranslatedText.h"

namespace app {

void AboutWindow::Awake() {
    EnsureNotNull(ScrollView, TextAppName, TextVersion, ParentalControlPopupWindow);
}

void AboutWindow::Show(EscHandlerWindow* callerWindow) {
    EscHandlerWindow::Show(callerWindow);
    if (TextAppName) TextAppName->SetText(ProgramGlobal::AppName());
    if (TextVersion) TextVersion->SetStringFormatParameters({engine::device::ApplicationVersion()});
    if (ScrollView && TextAppName) ScrollView->JumpToChild(TextAppName->GetNode());
    // A gate popup left active earlier is hidden, so the window opens without it.
    CommonComponent::SetInactive(ParentalControlPopupWindow.Get());
}

void AboutWindow::RunBehindGate(std::function<void()> action) {
    app::RunBehindGate(*this, ParentalControlPopupWindow.Get(), std::move(action));
}

namespace {
// The application object's action, when there is one.
std::function<void()> Global(void (ProgramGlobal::*action)()) {
    // The ProgramGlobal is looked up when the action runs, which may be after the gate is
    // answered; if there is none by then, nothing happens.
    return [action] {
        if (ProgramGlobal* global = ProgramGlobal::The.Get()) (global->*action)();
    };
}
} // namespace

void AboutWindow::ButtonShareApp_Clicked() {
    RunBehindGate(Global(&ProgramGlobal::ButtonShareApp_Clicked));
}
void AboutWindow::ButtonRateApp_Clicked() {
    RunBehindGate(Global(&ProgramGlobal::ButtonRateApp_Clicked));
}
void AboutWindow::ButtonEmail_Clicked() {
    RunBehindGate(Global(&ProgramGlobal::ButtonEmail_Clicked));
}
void AboutWindow::ButtonWeb_Clicked() {
    RunBehindGate(Global(&ProgramGlobal::ButtonWeb_Clicked));
}
void AboutWindow::ButtonDeveloper_Clicked() {
    RunBehindGate(Global(&ProgramGlobal::ButtonDeveloper_Clicked));
}

} // namespace app
