#pragma once
// ParentalControlPopupWindow: a small multiplication ("7 x 8 = ") that stands before every way out
// of the game on Apple devices. Ten digit buttons type the answer, OK checks it: a right answer
// closes the gate and runs the action it guards; a wrong one sounds the error and clears the
// answer. The back key closes the gate without running anything.

#include "app/EscHandlerWindow.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Label;
} // namespace engine

namespace app {

class ParentalControlPopupWindow : public EscHandlerWindow {
public:
    static constexpr size_t MIN_LENGTH_OF_MATHTEXT = 8;  // the question alone: "7 x 8 = "
    static constexpr size_t MAX_LENGTH_OF_MATHTEXT = 10; // with a two-digit answer
    static constexpr int MIN_FACTOR = 5, MAX_FACTOR = 9;

    // The question and the answer typed so far.
    explicit ParentalControlPopupWindow(engine::Label* mathText);
    const engine::Ref<engine::Label> MathText;

    using EscHandlerWindow::Show;
    using EscHandlerWindow::ShowPopup;
    // Over the caller; a new question; the action runs after a right answer.
    void ShowPopup(EscHandlerWindow* callerWindow, std::function<void()> actionWhenFinished);
    // The gate needs its action: these fail with "ERROR-4107" and "ERROR-4109".
    void ShowPopup(EscHandlerWindow* callerWindow) override;
    void Show(EscHandlerWindow* callerWindow) override;

    // A digit button: its label's text is typed.
    void ButtonNumber_Clicked(const engine::Button& button);
    void ButtonOK_Clicked();

    // The whole label a right answer makes: the question and the product.
    const std::string& Solution() const { return solution; }

protected:
    void Awake() override { EnsureNotNull(MathText); }

private:
    void NewQuestion();
    void ClearAnswer();
    const std::string& Typed() const;

    std::function<void()> actionWhenFinished;
    std::string solution;
};

// Runs the action at once; on Apple devices (when there is a gate) only after a right answer at
// the gate, shown over the caller.
void RunBehindGate(EscHandlerWindow& callerWindow, ParentalControlPopupWindow* gate,
                   std::function<void()> action);

} // namespace app
