/*
 * Checks how the first language is chosen from the system's, how texts are looked up in the
 * current language, and which components a refresh reaches. The current language is shared state,
 * so the test that switches it holds a guard. The refresh test counts calls on small components
 * placed in a scene.
 */
#include "i18n/Trans.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace i18n;

namespace {

// Puts the language back when the test's scope ends, even if an exception or a failed ASSERT cuts
// it short.
struct LanguageGuard {
    Languages saved = Trans::CurrentLanguage();
    ~LanguageGuard() { Trans::SetCurrentLanguage(saved); }
};

TEST(Trans, FirstLanguageIsMagyarOnlyOnAHungarianSystem) {
    for (const char* hu : {"hu", "hu_HU", "hu-HU", "HU"})
        EXPECT_EQ(Trans::LanguageOfSystem(hu), Languages::Magyar) << hu;
    // Only the language part counts, and as a whole: "hun" merely begins like "hu", and in "fr-HU"
    // it is the region.
    for (const char* other : {"de", "en_US", "", "h", "hun", "fr-HU"})
        EXPECT_EQ(Trans::LanguageOfSystem(other), Languages::English) << other;
}

TEST(Trans, TextsFollowTheCurrentLanguageExactly) {
    LanguageGuard guard;
    Trans::SetCurrentLanguage(Languages::Magyar);
    EXPECT_EQ(Trans::Get(Trans::Game::LevelXXFormat), "{0}. Szint");
    EXPECT_EQ(Trans::Get(Trans::Misc::AppName), "Bivarka");
    // \xC4\x80 is the letter Ā in UTF-8.
    EXPECT_EQ(Trans::Get(Trans::Tutorial::T09RotateBar),
              "<style=H2>VEDD KÉZBE AZ IRÁNYÍTÁST</style> \n Ha pedig egy kézzel játszanál, \n aktiválj "
              "\"Forgató oldalsávot\" ( \xC4\x80 )");
    Trans::SetCurrentLanguage(Languages::English);
    EXPECT_EQ(Trans::Get(Trans::Misc::AppName), "Zarnelo");
    EXPECT_EQ(Trans::Get(Trans::InfoPopupTexts::Brick),
              "Brick|You can put them elsewhere, or blow them up if you don't care.");
    EXPECT_EQ(Trans::Get(Trans::Misc::ShareTextFormatIOS_review_hack),
              "Download {0} from:\n\nApp Store: {1}");
    // Misc numbers start at 2100, so 1 is no key.
    EXPECT_THROW(Trans::Get(static_cast<Trans::Misc>(1)), std::logic_error);
}

struct Counter : engine::Component, ITranslateable {
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

TEST(Trans, RefreshReachesOnlyShownTranslateables) {
    engine::Scene scene;
    engine::Node* window = scene.Root().AddChild("Window");
    auto* shown = window->AddChild("Title")->AddComponent<Counter>();
    engine::Node* hiddenNode = window->AddChild("Hidden");
    auto* hidden = hiddenNode->AddChild("Label")->AddComponent<Counter>();
    hiddenNode->SetActive(false);
    auto* disabled = window->AddComponent<Counter>();
    disabled->SetEnabled(false);

    Trans::RefreshTranslatedTextsUnder(window);
    // A null root is accepted and refreshes nothing.
    Trans::RefreshTranslatedTextsUnder(nullptr);
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_EQ(hidden->refreshes, 0);
    EXPECT_EQ(disabled->refreshes, 0);
}

} // namespace
