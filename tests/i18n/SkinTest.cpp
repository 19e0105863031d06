#include "i18n/Skin.h"
#include "i18n/SkinApplier.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"
#include "support/ErrorText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace i18n;
using engine::Color;
using testing_support::ErrorText;
using testing_support::LogCapture;

namespace {

struct SkinTest : ::testing::Test {
    engine::Scene scene;
    Skin* skin = scene.Root().AddChild("Skin")->AddComponent<Skin>();
    engine::Node* ui = scene.Root().AddChild("UI");
};

TEST_F(SkinTest, PaletteStartsWithTheInitialTableAndChecksKinds) {
    EXPECT_EQ(Skin::Current(), skin);
    const Color primary = skin->GetColor(Source::PrimaryColor);
    EXPECT_NEAR(primary.r, 0xC4 / 255.0f, 1e-6f);
    EXPECT_NEAR(primary.b, 0x9A / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(skin->GetColor(Source::ButtonShadowColor).a, 0.2f);
    EXPECT_FLOAT_EQ(skin->GetColor(Source::SliderFillColor).a, 0.7f);
    EXPECT_TRUE(skin->GetBool(Source::ButtonShadowEnabled));
    EXPECT_FALSE(skin->GetBool(Source::PanelFrameEnabled));
    EXPECT_EQ(skin->GetVector2(Source::ButtonShadowDistance), (engine::Vec2{5, -5}));

    EXPECT_EQ(ErrorText([&] { skin->GetColor(Source::BackgroundSprite); }),
              "ERROR-6201 Value: BackgroundSprite");
    EXPECT_EQ(ErrorText([&] { skin->GetBool(Source::PrimaryColor); }), "ERROR-4302 Value: PrimaryColor");
    EXPECT_EQ(ErrorText([&] { skin->GetVector2(Source::NotSet); }), "ERROR-6215 Value: NotSet");
    EXPECT_EQ(ErrorText([&] { skin->GetSprite(Source::ErrorColor); }), "ERROR-9998");
}

TEST_F(SkinTest, StepsWrapAroundOneSkinWithoutAChangeEvent) {
    int changes = 0;
    engine::Subscription s = Skin::OnSkinCurrentChanged().Add([&] { ++changes; });
    auto* applier = ui->AddComponent<SkinApplier>();
    auto* image = ui->AddComponent<engine::Image>();
    applier->Mappings.push_back({Source::PrimaryColor, Target::GraphicColor, true});
    image->SetColor(Color::Black());

    Skin::SetCurrentSkinToNext(ui);
    Skin::SetCurrentSkin(5);
    EXPECT_EQ(Skin::Current(), skin);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(image->GetColor(), skin->GetColor(Source::PrimaryColor)); // re-applied under the root
}

TEST_F(SkinTest, AppliersKeepAlphaOnRequestAndSkipWhatTheyCannotSet) {
    LogCapture log;
    engine::Node* element = ui->AddChild("Button");
    auto* image = element->AddComponent<engine::Image>();
    image->SetColor({0, 0, 0, 0.3f});
    skin->SetSprite(Source::ButtonBackgroundSprite, "art/ButtonBack.svg");
    auto* applier = element->AddComponent<SkinApplier>();
    applier->Mappings = {
        {Source::ButtonBackgroundColor, Target::GraphicColor, false},
        {Source::PrimaryColor, Target::TabInputFieldErrorColor, true}, // no input field here
        {Source::PrimaryColor, Target::ImageSprite, true},             // wrong kind of entry
        {Source::NotSet, Target::GraphicColor, true},                  // skipped, silently
        {Source::ButtonBackgroundSprite, Target::ImageSprite, true},
    };
    applier->Apply();

    const Color button = skin->GetColor(Source::ButtonBackgroundColor);
    EXPECT_EQ(image->GetColor(), button.WithAlpha(0.3f));
    EXPECT_EQ(image->Sprite(), "art/ButtonBack.svg");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text,
              "SkinApplier: Can't set 'TabInputFieldErrorColor' on gameObject UI / Button.");
    EXPECT_EQ(log.lines[1].text, "SkinApplier: Can't set 'ImageSprite' on gameObject UI / Button.");

    engine::Node* bare = ui->AddChild("Bare");
    bare->AddComponent<SkinApplier>()->SetMapping(Target::ImageSprite, Source::ButtonBackgroundSprite, true);
    EXPECT_EQ(log.lines.back().text, "SkinApplier: Can't set 'ImageSprite' on gameObject UI / Bare.");
}

TEST_F(SkinTest, ButtonShadowsTakeTheirSwitchColourAndOffset) {
    engine::Node* button = ui->AddChild("Button");
    button->AddComponent<engine::Image>();
    auto* shadow = button->AddComponent<engine::Shadow>();
    auto* applier = button->AddComponent<SkinApplier>();
    applier->SetMapping(Target::ShadowColor, Source::ButtonShadowColor, true);
    applier->SetMapping(Target::ShadowDistance, Source::ButtonShadowDistance, true);
    applier->SetMapping(Target::ShadowEnabled, Source::PanelFrameEnabled, true);
    EXPECT_EQ(shadow->GetColor(), skin->GetColor(Source::ButtonShadowColor));
    EXPECT_EQ(shadow->Distance(), (engine::Vec2{5, -5}));
    EXPECT_FALSE(shadow->IsEnabled());
}

TEST_F(SkinTest, ShownAppliersTakeTheSkinAndHiddenOnesWaitUntilShown) {
    engine::Node* hidden = ui->AddChild("Hidden");
    auto* image = hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);
    hidden->AddComponent<SkinApplier>()->Mappings.push_back({Source::ErrorColor, Target::GraphicColor, true});
    Skin::RefreshSkinAppliersUnder(ui);
    EXPECT_EQ(image->GetColor(), Color::White());
    hidden->SetActive(true);
    EXPECT_EQ(image->GetColor(), skin->GetColor(Source::ErrorColor));
}

} // namespace
