/*
 * Builds four pieces of the application shell as node trees under the canvas: the pause dialog,
 * the parental gate, the desktop share notice and the frame-rate display. The builders lay out the
 * nodes, attach the component that drives them and hand it the labels and buttons it works with.
 * Three return that component for the scene to wire up further, while the share notice is stored
 * in the helper passed in. New nodes join the canvas in call order, which decides the stacking
 * until the scene moves a node.
 */
#include "app/DialogPopupWindow.h"
#include "app/FPSController.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/ShareHelper.h"
#include "content/scenes/ShellWindows.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "i18n/TranslatedText.h"

#include <string>

namespace content {

using namespace layout;

namespace {

// Used for leaving the game; continuing keeps the default look, so the two choices read apart.
const ui::ButtonLook SECONDARY{Source::BackgroundColorI, Source::PrimaryColorI, ui::BUTTON_TEXT_SIZE,
                               nullptr};

} // namespace

app::DialogPopupWindow* BuildPauseDialog(Node& canvas) {
    Node* window = ui::AddWindowNode(canvas, "PausePopupWindow");
    // The board is hidden while the game stands: a pause is no time to think about the next put.
    ui::AddScreenBackground(*window);
    Node* panel = ui::AddPopupPanel(*window, {860, 560});
    Node* text = ui::Place(*panel, "Text", ui::TOP, {0, -190}, {760, 220});
    i18n::TranslatedText* translated =
        ui::Translate(*ui::AddLabel(*text, 56, Source::PrimaryColorI), t::PAUSE_TEXT);
    // The two buttons sit 185 units either side of the middle: 370 between them, less a width of
    // 350, leaves a gap of 20.
    engine::Button* ok = ui::AddButton(*panel, "ButtonOK", {0.5f, 0}, {185, 110}, {350, 124},
                                       t::PAUSE_CONTINUE, ui::ButtonLook{});
    engine::Button* cancel =
        ui::AddButton(*panel, "ButtonCancel", {0.5f, 0}, {-185, 110}, {350, 124}, t::PAUSE_LEAVE, SECONDARY);
    // Both buttons have the same type, so swapping them here would still compile, with continue
    // and leave exchanged.
    auto* dialog =
        window->AddComponent<app::DialogPopupWindow>(app::DialogPopupParts{translated, ok, cancel});
    window->SetActive(false);
    return dialog;
}

app::ParentalControlPopupWindow* BuildParentalGate(Node& canvas) {
    Node* window = ui::AddWindowNode(canvas, "ParentalControlPopupWindow");
    ui::AddBackdrop(*window);
    Node* panel = ui::AddPopupPanel(*window, {860, 1250});
    Node* title = ui::Place(*panel, "Title", ui::TOP, {0, -90}, {760, 90});
    ui::Translate(*ui::AddTitle(*title, Source::PrimaryColorI), t::GATE_TITLE);
    Node* hint = ui::Place(*panel, "Hint", ui::TOP, {0, -200}, {740, 110});
    ui::Translate(*ui::AddLabel(*hint, ui::NOTE_SIZE, Source::PopupBackgroundColor), t::GATE_HINT);

    Node* question = ui::Place(*panel, "MathText", ui::TOP, {0, -345}, {640, 130});
    ui::AddPanel(*question, Source::PopupBackgroundColor, 30);
    Node* typed = ui::Stretched(*question, "Text", 10);
    engine::Label* mathText = ui::AddLabel(*typed, 84, Source::ButtonBackgroundColor);
    // Created before the keypad because the click handlers below capture this pointer.
    auto* gate = window->AddComponent<app::ParentalControlPopupWindow>(mathText);

    // The keypad: 1 2 3 / 4 5 6 / 7 8 9 / close 0 OK.
    constexpr float KEY = 170, STEP = 190, FIRST_ROW = -540;
    // Column 1 lies on the panel's middle line, and a higher row lies further down because y falls
    // from the top anchor.
    const auto keyAt = [&](int column, int row) {
        return Vec2{(static_cast<float>(column) - 1) * STEP, FIRST_ROW - static_cast<float>(row) * STEP};
    };
    ui::ButtonLook keyLook;
    keyLook.fontSize = 72;
    const auto digitButton = [&](int digit, Vec2 at) {
        const std::string text = std::to_string(digit); // the same in every language
        engine::Button* button =
            ui::AddButton(*panel, "Digit" + text, ui::TOP, at, {KEY, KEY}, {text, text}, keyLook);
        // The gate receives the pressed button, not its digit. Both pointers are captured by
        // value, since the lambda's locals are gone when a click arrives.
        button->OnClick.Add(gate, [gate, button] { gate->ButtonNumber_Clicked(*button); });
    };
    // The remainder gives the column and the quotient the row: 6 gives column 2, row 1, so x = 190
    // and y = -730.
    for (int digit = 1; digit <= 9; ++digit)
        digitButton(digit, keyAt((digit - 1) % 3, (digit - 1) / 3));
    // Zero doesn't fit the formula above, so its cell is given directly.
    digitButton(0, keyAt(1, 3));
    ui::AddIconButton(*panel, "ButtonClose", ui::TOP, keyAt(0, 3), KEY, "art/IconClose.svg",
                      Source::BackgroundColorI)
        ->OnClick.Add(gate, [gate] { gate->Close(); });
    // The digit lambda holds this look by reference, so the smaller size must be set after the
    // last digit is made.
    keyLook.fontSize = 56;
    ui::AddButton(*panel, "ButtonOK", ui::TOP, keyAt(2, 3), {KEY, KEY}, t::GATE_OK, keyLook)
        ->OnClick.Add(gate, [gate] { gate->ButtonOK_Clicked(); });
    return gate;
}

void BuildDesktopShareNotice(Node& canvas, app::ShareHelper& helper) {
    Node* notice = ui::Place(canvas, "DesktopShareNotice", ui::CENTRE, {0, 0}, {900, 560});
    Node* frame = ui::AddPopupPanel(*notice, {880, 540});
    Node* text = ui::Stretched(*frame, "Text", 50);
    // The helper needs both: the node to show or hide, and the text on it.
    helper.DesktopShareNotice = notice;
    helper.DesktopShareNoticeText =
        ui::Translate(*ui::AddLabel(*text, ui::NOTE_SIZE, Source::PrimaryColorI), t::DESKTOP_SHARE_NOTICE);
    notice->SetActive(false);
}

app::FPSController* BuildFPSController(Node& canvas, engine::device::FramePacing& pacing, bool shown) {
    Node* display = ui::Place(canvas, "FPSDisplay", {0, 1}, {130, -60}, {240, 100}); // two lines
    auto* background = display->AddComponent<engine::Image>();
    background->SetColor({0, 0, 0, 0.5f});
    auto* text = ui::Stretched(*display, "Text")->AddComponent<engine::Label>();
    text->SetFontSize(ui::NOTE_SIZE);
    text->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // On a node of its own after the windows, so that it applies the votes they cast in the same frame.
    auto* controller =
        canvas.AddChild("FPSController")->AddComponent<app::FPSController>(pacing, background, text);
    controller->Mode = app::FPSController::ControlFPSMode::AutoVSyncFromVotes;
    // Only the figures are hidden; the controller has its own node, which stays active either way.
    display->SetActive(shown);
    return controller;
}

} // namespace content
