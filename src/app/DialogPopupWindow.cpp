/*
 * Shows a message over its caller and turns the player's answer into one of two stored actions.
 * The buttons, Close and the back key all end in CloseAndRun, which hides the window through the
 * base class and then runs the chosen action.
 */
#include "app/DialogPopupWindow.h"

#include "engine/ui/Button.h"
#include "i18n/TranslatedText.h"

#include <stdexcept>

namespace app {

void DialogPopupWindow::Awake() {
    if (ButtonOK) ButtonOK->OnClick.Add(this, [this] { ButtonOK_Clicked(); });
    if (ButtonCancel) ButtonCancel->OnClick.Add(this, [this] { ButtonCancel_Clicked(); });
}

void DialogPopupWindow::ShowPopup(EscHandlerWindow* callerWindow, std::function<void()> buttonOKAction,
                                  std::function<void()> buttonCancelAction,
                                  std::vector<std::string> stringFormatParameters) {
    ButtonOKAction = std::move(buttonOKAction);
    ButtonCancelAction = std::move(buttonCancelAction);
    ShowPopup(callerWindow, std::move(stringFormatParameters));
}

void DialogPopupWindow::ShowPopup(EscHandlerWindow* callerWindow,
                                  std::vector<std::string> stringFormatParameters) {
    // The base version is named outright because this class overrides the two-window form to
    // throw.
    EscHandlerWindow::ShowPopup(callerWindow, nullptr);
    if (Text) Text->SetStringFormatParameters(std::move(stringFormatParameters));
}

void DialogPopupWindow::ShowPopup(EscHandlerWindow*) {
    // The base class's one-argument Show ends here too, so a dialog cannot be opened with it
    // either.
    throw std::runtime_error("ERROR-8375");
}

void DialogPopupWindow::ShowPopup(EscHandlerWindow*, EscHandlerWindow*) {
    throw std::runtime_error("ERROR-8376");
}

void DialogPopupWindow::CloseAndRun(const std::function<void()>& action) {
    const std::function<void()> run = action;
    // A plain Close() would call the override, which leads back here through ButtonCancel_Clicked
    // without end.
    EscHandlerWindow::Close();
    if (run) run();
}

void DialogPopupWindow::ButtonOK_Clicked() {
    // OK never runs the Cancel action: the window stack's own closing, not the dialog's.
    CloseAndRun(ButtonOKAction);
}

void DialogPopupWindow::ButtonCancel_Clicked() {
    CloseAndRun(ButtonCancelAction);
}

void DialogPopupWindow::Close() {
    ButtonCancel_Clicked();
}

void DialogPopupWindow::BackKeyPressed() {
    if (BackKeyIsOK)
        ButtonOK_Clicked();
    else
        Close();
}

} // namespace app
