/*
 * Checks the components that put translations on screen: a text that fills its label and a sprite
 * selector that fills its image, both from lists with one entry per language, Magyar first.
 * Neither is told of a language switch by the setter alone; the tests call Refresh or
 * RefreshTranslatedTextsUnder afterwards, or show a hidden node. FormatText, which fills in the
 * placeholders, is tested on its own.
 */
#include "i18n/TranslatedText.h"
#include "i18n/SpriteSelector.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

using namespace i18n;

namespace {

// Language and wording are shared by the whole process, so both are saved before a test and
// restored in TearDown, which also runs after a failed ASSERT.
struct TranslatedTest : ::testing::Test {
    Languages saved = Trans::CurrentLanguage();
    Wordings savedWording = Trans::CurrentWording();
    engine::Scene scene;
    engine::Node* window = scene.Root().AddChild("Window");
    engine::Label* label = nullptr;
    TranslatedText* text = nullptr;

    void SetUp() override {
        engine::Node* node = window->AddChild("Title");
        label = node->AddComponent<engine::Label>();
        text = node->AddComponent<TranslatedText>();
    }
    void TearDown() override {
        Trans::SetCurrentLanguage(saved);
        Trans::SetCurrentWording(savedWording);
    }
};

TEST_F(TranslatedTest, ShowsTheCurrentLanguageFormattedOrMissing) {
    Trans::SetCurrentLanguage(Languages::Magyar);
    text->TranslationList = {"{0}. Szint", "Level {0}"};
    text->Refresh();
    EXPECT_EQ(label->Text(), "{0}. Szint"); // no parameters: as it stands
    // Setting parameters updates the label at once. They are also kept: after the switch to
    // English the same "7" gives "Level 7".
    text->SetStringFormatParameters({"7"});
    EXPECT_EQ(label->Text(), "7. Szint");

    Trans::SetCurrentLanguage(Languages::English);
    Trans::RefreshTranslatedTextsUnder(window);
    EXPECT_EQ(label->Text(), "Level 7");

    // English is the second entry, and this list has only one. The label shows a marker rather
    // than falling back to the Magyar text.
    text->TranslationList = {"csak magyar"};
    text->Refresh();
    EXPECT_EQ(label->Text(), "<missing>");
}

TEST_F(TranslatedTest, AHiddenTextTakesTheNewLanguageWhenShown) {
    text->TranslationList = {"Beállítások", "Settings"};
    Trans::SetCurrentLanguage(Languages::Magyar);
    text->Refresh();
    window->SetActive(false);
    // The refresh skips the inactive window, so the label keeps its old text until the window is
    // shown.
    Trans::SetCurrentLanguage(Languages::English);
    Trans::RefreshTranslatedTextsUnder(window);
    EXPECT_EQ(label->Text(), "Beállítások");
    window->SetActive(true);
    EXPECT_EQ(label->Text(), "Settings");
}

TEST_F(TranslatedTest, TheDesktopsWordingShowsWhereTheTextHasOneAndThatWordingIsCurrent) {
    text->TranslationList = {"Egy koppintás", "Single tap"};
    text->DesktopTranslationList = {"Egy kattintás", "Single click"};
    engine::Node* plainNode = window->AddChild("Plain");
    engine::Label* plainLabel = plainNode->AddComponent<engine::Label>();
    // Has no desktop list, so it must show its ordinary texts under both wordings.
    plainNode->AddComponent<TranslatedText>()->TranslationList = {"Kész", "Done"};
    struct Case {
        Languages language;
        Wordings wording;
        const char* shown;
    };
    for (const Case& c : {Case{Languages::English, Wordings::Touch, "Single tap"},
                          Case{Languages::English, Wordings::Desktop, "Single click"},
                          Case{Languages::Magyar, Wordings::Desktop, "Egy kattintás"},
                          Case{Languages::Magyar, Wordings::Touch, "Egy koppintás"}}) {
        Trans::SetCurrentLanguage(c.language);
        Trans::SetCurrentWording(c.wording);
        Trans::RefreshTranslatedTextsUnder(window);
        EXPECT_EQ(label->Text(), c.shown);
        EXPECT_EQ(plainLabel->Text(), c.language == Languages::Magyar ? "Kész" : "Done") << c.shown;
    }
}

TEST(FormatText, FailsRatherThanGuess) {
    const std::vector<std::string> one{"A"};
    // The part after the colon is accepted but has no effect on a string parameter, and doubled
    // braces stand for single ones.
    EXPECT_EQ(FormatText("x {0} y {0:00}", one), "x A y A");
    EXPECT_EQ(FormatText("{{0}} {0}", one), "{0} A");
    EXPECT_EQ(FormatText("no braces", one), "no braces");
    // With one parameter only index 0 exists. A bad index or brace makes the whole result empty
    // instead of leaving a half-filled text.
    for (const char* bad : {"{1}", "{0", "0}", "{}", "{x}", "{-1}"})
        EXPECT_FALSE(FormatText(bad, one)) << bad;
}

TEST_F(TranslatedTest, TheFlagFollowsTheLanguage) {
    engine::Node* flag = window->AddChild("Flag");
    auto* image = flag->AddComponent<engine::Image>();
    auto* selector = flag->AddComponent<TranslatedSpriteSelector>();
    selector->SpriteList = {"art/FlagHu.svg", "art/FlagEn.svg"};
    Trans::SetCurrentLanguage(Languages::Magyar);
    selector->Refresh();
    EXPECT_EQ(image->Sprite(), "art/FlagHu.svg");
    Trans::SetCurrentLanguage(Languages::English);
    Trans::RefreshTranslatedTextsUnder(window);
    EXPECT_EQ(selector->Sprite(), "art/FlagEn.svg");

    selector->SetIndex(5); // outside the list: no picture, image off
    EXPECT_EQ(image->Sprite(), "");
    EXPECT_FALSE(image->IsEnabled());
    // An index inside the list switches the image on again.
    selector->SetIndex(0);
    EXPECT_TRUE(image->IsEnabled());
}

} // namespace
