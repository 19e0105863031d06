// The window stack: showing in place of a caller or over it, closing back to the parent, the
// back key reaching only the topmost window, the playing flag, and the two ready-made popups.

#include "app/DialogPopupWindow.h"
#include "app/EscHandlerWindow.h"
#include "app/ParentalControlPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "common/CommonMath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "i18n/TranslatedText.h"
#include "support/AppWorld.h"
#include "support/ErrorText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::EscHandlerWindow;
using engine::Node;
using testing_support::ErrorText;

// A pauseable effect inside a window that counts the calls of its own setter.
struct Effect : app::PauseableCommonComponent {
    int setterCalls = 0;
    // Counts the call and then passes it on, so IsPlaying() still gives the right answer when the
    // setter is used.
    void SetIsPlaying(bool value) override {
        ++setterCalls;
        PauseableCommonComponent::SetIsPlaying(value);
    }
};

struct WindowStackTest : ::testing::Test {
    testing_support::AppWorld world;

    // Makes a plain EscHandlerWindow unless another type is named, and hands further arguments to
    // the constructor of that type. The window becomes a child of the canvas, and the test keeps a
    // bare pointer to it.
    template <class W = EscHandlerWindow, class... Args>
    W* AddWindow(const std::string& name, Args&&... args) {
        return world.canvas->AddChild(name)->AddComponent<W>(std::forward<Args>(args)...);
    }
    static bool Shown(const EscHandlerWindow* w) { return w->IsShown(); }
};

TEST_F(WindowStackTest, ShowReplacesTheCallerAndShowPopupLiesOverIt) {
    EscHandlerWindow* map = AddWindow("Map");
    EscHandlerWindow* game = AddWindow("Game");
    EscHandlerWindow* popup = AddWindow("Popup");
    EscHandlerWindow* other = AddWindow("Other");

    game->Show(map);
    EXPECT_FALSE(Shown(map));
    EXPECT_TRUE(Shown(game));
    EXPECT_EQ(game->parent, map);
    // This counter decides whether a window listens to the back key. A replaced window is set to
    // wait without end, and at 0 a window reacts.
    EXPECT_EQ(map->handleUserInputKeysWaitFrame, EscHandlerWindow::WAIT_FOREVER);
    EXPECT_EQ(game->handleUserInputKeysWaitFrame, 0);

    popup->ShowPopup(game, other);
    // Unlike with Show, the caller stays visible under the popup. It is still kept from the back
    // key by its counter, so the two forms differ in what is seen and not in who gets the key.
    EXPECT_TRUE(Shown(game));
    EXPECT_EQ(game->handleUserInputKeysWaitFrame, EscHandlerWindow::WAIT_FOREVER);
    EXPECT_EQ(popup->parent, other); // a new parent wins over the caller

    popup->Close();
    EXPECT_FALSE(Shown(popup));
    // Closing goes to the recorded parent, which is other, although game was the caller. The
    // parent is shown and gets a short wait, so it does not react to the same key press.
    EXPECT_TRUE(Shown(other));
    EXPECT_EQ(other->handleUserInputKeysWaitFrame, EscHandlerWindow::RESHOW_WAIT_FRAMES);

    // A window shown with no caller has no parent: closing it only hides it.
    EscHandlerWindow* lone = AddWindow("Lone");
    lone->Show(nullptr);
    lone->Close();
    EXPECT_FALSE(Shown(lone));
    EXPECT_FALSE(lone->parent);
}

TEST_F(WindowStackTest, TheBackKeyClosesOnlyTheTopmostAndTheParentWaitsUntilItsCounterRunsDown) {
    EscHandlerWindow* map = AddWindow("Map");
    EscHandlerWindow* popup = AddWindow("Popup");
    map->Show(nullptr);
    popup->ShowPopup(map);
    world.Step();

    // This press reaches the popup, because the map's counter was set to wait when the popup was
    // shown over it.
    world.StepWithBackKey();
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(Shown(map)) << "the press that closed the popup must not close the map";

    // The map stepped before the popup in that frame, so it reads 3, 2 and 1 in the next three
    // frames and ignores the back key in all of them; at 0 it reacts.
    for (int frame = 1; frame <= 3; ++frame) {
        world.StepWithBackKey();
        EXPECT_TRUE(Shown(map)) << "frame " << frame << " after the close";
    }
    // The fourth press after the close finds the counter at 0. The map was shown without a caller,
    // so it is hidden and nothing takes its place.
    world.StepWithBackKey();
    EXPECT_FALSE(Shown(map));
}

// A closing is heard: the close sound, which is the button sound, whether a call or the back key
// closes the window.
TEST_F(WindowStackTest, ClosingAWindowPlaysTheCloseSound) {
    world.MakeProgramGlobal();
    EscHandlerWindow* map = AddWindow("Map");
    EscHandlerWindow* popup = AddWindow("Popup");
    map->Show(nullptr);
    // The two ways of closing are run through the same checks, so a sound tied to just one of
    // them, or played twice, would be noticed.
    const std::function<void()> closings[] = {[&] { popup->Close(); }, [&] { world.StepWithBackKey(); }};
    for (size_t way = 0; way < std::size(closings); ++way) {
        popup->ShowPopup(map);
        world.Step();
        // Cleared after the popup is shown and a frame has passed, so that sounds from the opening
        // are not counted as the close sound.
        world.audio.ClearEvents();
        closings[way]();
        EXPECT_FALSE(Shown(popup)) << way;
        EXPECT_EQ(world.Played("Button"), 1) << way;
        world.Step();
    }
}

TEST_F(WindowStackTest, SettingIsPlayingReachesEveryPauseableBeneathHiddenOnesTooWithoutTheirSetters) {
    EscHandlerWindow* window = AddWindow("Window");
    Effect* shown = window->GetNode().AddChild("Shown")->AddComponent<Effect>();
    Node* hiddenNode = window->GetNode().AddChild("Hidden");
    // Lies two levels beneath the window under a node that is then hidden, so a search through
    // direct children or shown nodes would miss it.
    Effect* hidden = hiddenNode->AddChild("Deep")->AddComponent<Effect>();
    hiddenNode->SetActive(false);
    // A sibling of the window and not beneath it, so it must go on playing.
    Effect* outside = world.canvas->AddChild("Outside")->AddComponent<Effect>();

    window->SetIsPlaying(false);
    EXPECT_FALSE(window->IsPlaying());
    EXPECT_FALSE(shown->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());
    EXPECT_TRUE(outside->IsPlaying());
    // The window changes the state of the effects without calling the virtual setter. Work that a
    // component adds in its own SetIsPlaying is therefore not run on this path.
    EXPECT_EQ(shown->setterCalls + hidden->setterCalls, 0);
}

// ---- DialogPopupWindow -------------------------------------------------------------------------

struct DialogTest : WindowStackTest {
    Node* dialogNode = world.canvas->AddChild("Dialog");
    engine::Label* textLabel = dialogNode->AddChild("Text")->AddComponent<engine::Label>();
    i18n::TranslatedText* text = textLabel->GetNode().AddComponent<i18n::TranslatedText>();
    engine::Button* ok = dialogNode->AddChild("OK")->AddComponent<engine::Button>();
    engine::Button* cancel = dialogNode->AddChild("Cancel")->AddComponent<engine::Button>();
    app::DialogPopupWindow* dialog =
        dialogNode->AddComponent<app::DialogPopupWindow>(app::DialogPopupParts{text, ok, cancel});
    EscHandlerWindow* game = AddWindow("Game");
    int oks = 0, cancels = 0;

    void Open() {
        // The 7 is the parameter that fills {0} in the translated text, so the English pattern
        // gives "Level 7".
        dialog->ShowPopup(
            game, [this] { ++oks; }, [this] { ++cancels; }, {"7"});
    }
};

TEST_F(DialogTest, OkAndCancelEachRunTheirOwnActionAndTheBackKeyIsCancel) {
    text->TranslationList = {"{0}. szint", "Level {0}"};
    i18n::Trans::SetCurrentLanguage(i18n::Languages::English);
    Open();
    EXPECT_EQ(textLabel->Text(), "Level 7");
    EXPECT_EQ(dialog->parent, game);

    ok->OnClick.Invoke();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0) << "OK must not also cancel";
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(game->IsShown());

    Open();
    cancel->OnClick.Invoke();
    EXPECT_EQ(cancels, 1);

    Open();
    world.Step();
    world.StepWithBackKey();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(oks, 1);
    // One cancel comes from the Cancel button and one from the back key, while the count for OK
    // has not moved.
    EXPECT_EQ(cancels, 2);

    // Shown again with new parameters only: the stored actions stay.
    dialog->ShowPopup(game, std::vector<std::string>{"8"});
    EXPECT_EQ(textLabel->Text(), "Level 8");
    ok->OnClick.Invoke();
    EXPECT_EQ(oks, 2);
}

TEST_F(DialogTest, AnActionMayShowTheDialogAgain) {
    // The pause dialog's Cancel may lead straight back to a new pause dialog.
    int reopened = 0;
    dialog->ShowPopup(game, nullptr,
                      [this, &reopened] {
                          // This runs while the dialog is still handling Cancel, and it stores new
                          // actions over the ones in use. The dialog has to be closed before its
                          // action runs, because closing afterwards would hide the dialog that was
                          // just shown again.
                          ++reopened;
                          dialog->ShowPopup(game, nullptr, [this] { ++cancels; }, {});
                      },
                      {});
    cancel->OnClick.Invoke();
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(dialog->IsShown());
    // The second Cancel must run the newly stored action. The first one would raise reopened to 2.
    cancel->OnClick.Invoke();
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(cancels, 1);
}

TEST_F(DialogTest, FormsWithoutActionsFailWithTheirCodes) {
    EXPECT_EQ(ErrorText([&] { dialog->ShowPopup(game); }), "ERROR-8375");
    // The second window here is the new parent. This form has no room for actions either, and has
    // a code of its own.
    EXPECT_EQ(ErrorText([&] { dialog->ShowPopup(game, game); }), "ERROR-8376");
    EXPECT_EQ(ErrorText([&] { dialog->Show(game); }), "ERROR-8375") << "Show goes through the virtual form";
}

// ---- ParentalControlPopupWindow ----------------------------------------------------------------

struct GateTest : WindowStackTest {
    Node* gateNode = world.canvas->AddChild("Gate");
    engine::Label* mathText = gateNode->AddChild("MathText")->AddComponent<engine::Label>();
    app::ParentalControlPopupWindow* gate = gateNode->AddComponent<app::ParentalControlPopupWindow>(mathText);
    EscHandlerWindow* about = AddWindow("About");
    std::vector<engine::Button*> digits;
    int passed = 0;

    GateTest() {
        for (int d = 0; d <= 9; ++d) {
            // Digit d is at index d of the list, and Type relies on that. The gate's handler is
            // given just the button, so the caption set here is where the digit itself stands.
            Node* key = gateNode->AddChild("Digit");
            key->AddChild("Text")->AddComponent<engine::Label>()->SetText(std::to_string(d));
            digits.push_back(key->AddComponent<engine::Button>());
        }
        world.MakeProgramGlobal();
        // The seed is set before ShowPopup, which draws the two numbers, so the tests start from a
        // repeatable question.
        common::CommonMath::Seed(11);
        gate->ShowPopup(about, [this] { ++passed; });
    }
    // Calls the gate's handler directly for each character. The characters must be 0 to 9, because
    // the difference to '0' is used as an index without a check.
    void Type(const std::string& keys) {
        for (const char c : keys)
            gate->ButtonNumber_Clicked(*digits[static_cast<size_t>(c - '0')]);
    }
    // The solution is the question followed by the product. For "7 x 8" it is "7 x 856", and
    // cutting off the first five characters leaves "56".
    std::string Answer() const {
        return gate->Solution().substr(app::ParentalControlPopupWindow::MIN_LENGTH_OF_MATHTEXT);
    }
};

TEST_F(GateTest, TheQuestionMultipliesTwoNumbersFromFiveToNine) {
    // Showing the gate again draws a new question and stores an empty action. Fifty draws give
    // numbers outside 5 to 9 a good chance to turn up.
    for (int i = 0; i < 50; ++i) {
        gate->ShowPopup(about, [] {});
        const std::string& question = mathText->Text();
        ASSERT_EQ(question.size(), app::ParentalControlPopupWindow::MIN_LENGTH_OF_MATHTEXT) << question;
        // Both numbers have one digit, so they stand at positions 0 and 4 with " x " between them.
        const int a = question[0] - '0', b = question[4] - '0';
        EXPECT_TRUE(a >= 5 && a <= 9 && b >= 5 && b <= 9) << question;
        EXPECT_EQ(question.substr(1, 3), " x ");
        EXPECT_EQ(gate->Solution(), question + std::to_string(a * b));
    }
}

TEST_F(GateTest, ARightAnswerRunsTheActionOnceAndAWrongOneKeepsTheQuestion) {
    const std::string question = mathText->Text();
    world.audio.ClearEvents();

    // The products run from 5 * 5 = 25 to 9 * 9 = 81, so 99 is a wrong answer. It also has two
    // digits, like every right one, so it is refused for its value and not for its length.
    Type(Answer() == "99" ? "11" : "99");
    world.Step(); // the digits clicked in the frame before; the error sound is a sound of its own
    gate->ButtonOK_Clicked();
    EXPECT_EQ(world.Played("Error"), 1);
    EXPECT_EQ(mathText->Text(), question) << "a wrong answer is cleared, the question stays";
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(gate->IsShown());

    // A third digit is one too many: back to the bare question.
    Type(Answer() + "1");
    EXPECT_EQ(mathText->Text(), question);

    Type(Answer());
    // The typed digits are added to the text of the question, so a right answer makes the label
    // equal to the whole solution.
    EXPECT_EQ(mathText->Text(), gate->Solution());
    gate->ButtonOK_Clicked();
    // The first OK has closed the gate, so the second must not run the action again.
    gate->ButtonOK_Clicked();
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(gate->IsShown());
    EXPECT_TRUE(about->IsShown());
}

TEST_F(GateTest, TheBackKeyClosesTheGateWithoutTheActionAndTheBareFormsFail) {
    world.Step();
    world.StepWithBackKey();
    EXPECT_FALSE(gate->IsShown());
    EXPECT_EQ(passed, 0);
    // A gate without an action makes no sense to open, so the forms that leave it out fail, with
    // different codes for the popup and for Show.
    EXPECT_EQ(ErrorText([&] { gate->ShowPopup(about); }), "ERROR-4107");
    EXPECT_EQ(ErrorText([&] { gate->Show(about); }), "ERROR-4109");
}

} // namespace
