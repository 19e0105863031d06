/*
 * Asks a random multiplication and runs a stored action once the label's text equals the expected
 * solution. Showing the gate replaces both the action and the question. The digit buttons append
 * to MathText, which is the only place the typed answer is kept, so OK compares the whole label,
 * question included. RunBehindGate decides whether the question is asked at all.
 */
#include "app/ParentalControlPopupWindow.h"

#include "app/ProgramGlobal.h"
#include "common/CommonMath.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <stdexcept>

namespace app {

namespace {

// The first label on the button's node or beneath it.
const engine::Label* LabelOf(const engine::Node& node) {
    if (const auto* label = node.GetComponent<engine::Label>()) return label;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const engine::Label* label = LabelOf(*node.Child(i))) return label;
    return nullptr;
}

void PlayButton() {
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) global->PlayButtonAudio();
}

} // namespace

ParentalControlPopupWindow::ParentalControlPopupWindow(engine::Label* mathText) : MathText(mathText) {}

void ParentalControlPopupWindow::ShowPopup(EscHandlerWindow* callerWindow, std::function<void()> action) {
    // The base is named explicitly because this class has a two-argument ShowPopup of its own.
    EscHandlerWindow::ShowPopup(callerWindow, nullptr);
    actionWhenFinished = std::move(action);
    PlayButton();
    NewQuestion();
}

void ParentalControlPopupWindow::ShowPopup(EscHandlerWindow*) {
    throw std::runtime_error("ERROR-4107");
}

void ParentalControlPopupWindow::Show(EscHandlerWindow*) {
    throw std::runtime_error("ERROR-4109");
}

void ParentalControlPopupWindow::NewQuestion() {
    const int a = common::CommonMath::GetRandomInt(MIN_FACTOR, MAX_FACTOR + 1);
    const int b = common::CommonMath::GetRandomInt(MIN_FACTOR, MAX_FACTOR + 1);
    const std::string question = engine::Format("{0} x {1} = ", a, b);
    // For 7 and 8 this is "7 x 8 = 56". Factors from 5 to 9 give products from 25 to 81, so the
    // answer has two digits, which the length limits of 8 and 10 rely on.
    solution = question + std::to_string(a * b);
    if (MathText) MathText->SetText(question);
}

const std::string& ParentalControlPopupWindow::Typed() const {
    static const std::string none;
    return MathText ? MathText->Text() : none;
}

void ParentalControlPopupWindow::ClearAnswer() {
    if (MathText) MathText->SetText(Typed().substr(0, MIN_LENGTH_OF_MATHTEXT));
}

void ParentalControlPopupWindow::ButtonNumber_Clicked(const engine::Button& button) {
    PlayButton();
    const engine::Label* digit = LabelOf(button.GetNode());
    if (!MathText || !digit) return;
    MathText->SetText(Typed() + digit->Text());
    // A third digit starts the answer over: "7 x 8 = 567" has 11 characters and is cut back to the
    // 8 of the question.
    if (Typed().size() > MAX_LENGTH_OF_MATHTEXT) ClearAnswer();
}

void ParentalControlPopupWindow::ButtonOK_Clicked() {
    if (MathText && Typed() == solution) {
        PlayButton();
        // The action is taken out of the member before the window closes and it runs, so an action
        // that shows this gate again can store a new one without it being wiped afterwards.
        const std::function<void()> action = std::move(actionWhenFinished);
        actionWhenFinished = nullptr;
        Close();
        if (action) action();
        return;
    }
    ClearAnswer();
    if (ProgramGlobal* global = ProgramGlobal::The.Get()) global->PlayErrorAudio();
}

void RunBehindGate(EscHandlerWindow& callerWindow, ParentalControlPopupWindow* gate,
                   std::function<void()> action) {
    const ProgramGlobal* global = ProgramGlobal::The.Get();
    // Without a global object, on other platforms or with no gate set up, the action runs at once.
    if (global && global->IsIOS() && gate) {
        gate->ShowPopup(&callerWindow, std::move(action));
        return;
    }
    if (action) action();
}

} // namespace app
