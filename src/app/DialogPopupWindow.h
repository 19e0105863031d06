#pragma once
// DialogPopupWindow: a message with an OK and a Cancel button, shown over its caller with an
// action for each. Closing it any other way (the back key, a caller) is Cancel, unless the dialog
// takes the back key as OK.

#include "app/EscHandlerWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
}
namespace i18n {
class TranslatedText;
}

namespace app {

// What the scene sets up for a dialog; each part may be absent.
struct DialogPopupParts {
    engine::Ref<i18n::TranslatedText> Text;
    engine::Ref<engine::Button> ButtonOK, ButtonCancel;
};

class DialogPopupWindow : public EscHandlerWindow, public DialogPopupParts {
public:
    explicit DialogPopupWindow(DialogPopupParts parts) : DialogPopupParts(std::move(parts)) {}

    std::function<void()> ButtonOKAction, ButtonCancelAction;
    // The back key answers OK instead of Cancel (the pause dialog: Escape continues the game).
    bool BackKeyIsOK = false;

    using EscHandlerWindow::ShowPopup;
    // Over the caller, with both actions and the text's format parameters.
    void ShowPopup(EscHandlerWindow* callerWindow, std::function<void()> buttonOKAction,
                   std::function<void()> buttonCancelAction, std::vector<std::string> stringFormatParameters);
    // The same, keeping the actions stored before.
    void ShowPopup(EscHandlerWindow* callerWindow, std::vector<std::string> stringFormatParameters);
    // A dialog needs its actions: these fail with "ERROR-8375" and "ERROR-8376".
    void ShowPopup(EscHandlerWindow* callerWindow) override;
    void ShowPopup(EscHandlerWindow* callerWindow, EscHandlerWindow* newParentWindow) override;

    void ButtonOK_Clicked();
    void ButtonCancel_Clicked();
    // Cancel.
    void Close() override;

protected:
    void Awake() override;
    void BackKeyPressed() override;

private:
    // Closes, then runs a copy of the action: the action may show the dialog again with others.
    void CloseAndRun(const std::function<void()>& action);
};

} // namespace app
