/*
 * Checks the palette a Skin starts with and how SkinApplier components carry its entries onto the
 * images and shadows of a scene. The fixture gives each test a scene of its own, with the skin on
 * one child of the root and an empty UI subtree beside it for the elements under test. One table
 * test pins the colours themselves, so the applier tests read their expected colours back from the
 * skin. Appliers are set going in different ways: by Apply, by SetMapping, by a refresh of a
 * subtree and by showing a hidden node.
 */
#include "i18n/Skin.h"
#include "i18n/SkinApplier.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"
#include "support/ErrorText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace i18n;
using engine::Color;
using testing_support::ErrorText;
using testing_support::LogCapture;

namespace {

// Members are initialised in the order they are declared, so the scene has to stay first: the skin
// and the UI node are made inside it and held here only as plain pointers.
struct SkinTest : ::testing::Test {
    engine::Scene scene;
    Skin* skin = scene.Root().AddChild("Skin")->AddComponent<Skin>();
    engine::Node* ui = scene.Root().AddChild("UI");
};

TEST_F(SkinTest, PaletteStartsWithTheInitialTableAndChecksKinds) {
    EXPECT_EQ(Skin::Current(), skin);
    const Color primary = skin->GetColor(Source::PrimaryColor);
    // 0xC4 is 196, so red is 196 / 255, about 0.769; 0x9A is 154, so blue is about 0.604.
    EXPECT_NEAR(primary.r, 0xC4 / 255.0f, 1e-6f);
    EXPECT_NEAR(primary.b, 0x9A / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(skin->GetColor(Source::ButtonShadowColor).a, 0.2f);
    EXPECT_FLOAT_EQ(skin->GetColor(Source::SliderFillColor).a, 0.7f);
    EXPECT_TRUE(skin->GetBool(Source::ButtonShadowEnabled));
    EXPECT_FALSE(skin->GetBool(Source::PanelFrameEnabled));
    EXPECT_EQ(skin->GetVector2(Source::ButtonShadowDistance), (engine::Vec2{5, -5}));

    // A getter asked for an entry of another kind fails instead of returning a default. The number
    // tells which getter was called and the text names the entry, except for GetSprite, whose
    // message is the bare number.
    EXPECT_EQ(ErrorText([&] { skin->GetColor(Source::BackgroundSprite); }),
              "ERROR-6201 Value: BackgroundSprite");
    EXPECT_EQ(ErrorText([&] { skin->GetBool(Source::PrimaryColor); }), "ERROR-4302 Value: PrimaryColor");
    EXPECT_EQ(ErrorText([&] { skin->GetVector2(Source::NotSet); }), "ERROR-6215 Value: NotSet");
    EXPECT_EQ(ErrorText([&] { skin->GetSprite(Source::ErrorColor); }), "ERROR-9998");
}

// Goes through the members of the enum rather than the rows of the table, so a colour added to
// Source without a row here fails the test, and so does a row whose entry is no colour.
TEST_F(SkinTest, EveryColourOfThePaletteStartsAtItsOwnValue) {
    struct Initial {
        Source source;
        uint32_t rgb;
        // Rows that leave this out expect an opaque colour.
        float alpha = 1;
    };
    const Initial table[] = {
        {Source::BackgroundColor, 0xFFD5F6},
        {Source::LuckyWheelColor, 0xFFD5F6},
        {Source::PopupBackgroundColor, 0xFFD5F6},
        {Source::BackgroundColorI, 0x444444},
        {Source::BackgroundColorI2, 0x666666},
        {Source::PrimaryColor, 0xC4009A},
        {Source::ToggleSwitchOnKnotColor, 0xC4009A},
        {Source::PrimaryColorI, 0xFFFFFF},
        {Source::LuckyWheelColorI, 0xFFFFFF},
        {Source::PopupFrameColor, 0xFFFFFF},
        {Source::ErrorColorI, 0xFFFFFF},
        {Source::ErrorColor, 0xB00020},
        {Source::InputFieldColor, 0xE5BEDD},
        {Source::ToggleSwitchOnBackgroundColor, 0xE5BEDD},
        {Source::InputFieldColorI, 0x000000},
        {Source::InputFieldSignColor, 0x6A6A6A},
        {Source::ButtonBackgroundColor, 0x660044},
        {Source::ButtonTextColor, 0x660044},
        {Source::ButtonShadowColor, 0x000000, 0.2f},
        {Source::ButtonLetterBackgroundColor, 0xFFFFFF},
        {Source::ButtonLetterTextNormal, 0xFFFFFF},
        {Source::PanelFrameColor, 0xFFFFFF},
        {Source::PanelTextLightColor, 0xFFFFFF},
        {Source::PartyInfoButtonAddBackColor, 0xFFFFFF},
        {Source::SliderHandleColor, 0xFFFFFF},
        {Source::ButtonLetterExtraBackgroundColor, 0xFFFFDD},
        {Source::ButtonLetterTextHintFirst, 0xFF7777},
        {Source::ButtonLetterTextHintRest, 0xFFFF33},
        {Source::PanelBackgroundColor, 0xAABBCC},
        {Source::PanelTextNormalColor, 0xBBD5E3},
        {Source::PanelTextDarkColor, 0x557799},
        {Source::PartyInfoOpenBackgroundColor, 0x00BB00},
        {Source::PartyInfoOpenHeaderColor, 0x00AA00},
        {Source::PartyInfoOpenFrameColor, 0xBBBBBB},
        {Source::PartyInfoClosedFrameColor, 0xBBBBBB},
        {Source::PartyInfoClosedBackgroundColor, 0xAAAAAA},
        {Source::PartyInfoClosedHeaderColor, 0x999999},
        {Source::ToggleSwitchOffBackgroundColor, 0x777777},
        {Source::ToggleSwitchOffKnotColor, 0xEEEEEE},
        {Source::SliderBackgroundColor, 0xFFFFFF, 0.6f},
        {Source::SliderFillColor, 0xBFE5BE, 0.7f},
    };
    // Cuts one byte out of 0xRRGGBB: for 0xC4009A a shift of 16 gives 0xC4, 8 gives 0x00 and 0
    // gives 0x9A, each then scaled to 0..1.
    const auto channel = [](uint32_t rgb, int shift) {
        return static_cast<float>((rgb >> shift) & 0xFF) / 255;
    };
    for (const auto& member : common::EnumInfo<Source>::members) {
        // The enum doesn't say which entries are colours, so GetColor itself is asked: an entry is
        // one if the call raises no error.
        const bool isColor = ErrorText([&] { skin->GetColor(member.value); }) == "(no error)";
        const auto row = std::find_if(std::begin(table), std::end(table),
                                      [&](const Initial& i) { return i.source == member.value; });
        // Every colour entry is in the table, and nothing else is.
        ASSERT_EQ(isColor, row != std::end(table)) << member.name;
        // Entries of other kinds have no row, so row is the end of the table here and must not be
        // dereferenced. A colour without a row has already ended the test at the ASSERT.
        if (!isColor) continue;
        const Color c = skin->GetColor(member.value);
        // The comparison below is exact, without the tolerance used for the primary colour, so
        // these divisions must round to the same floats as the skin's values.
        const Color expected{channel(row->rgb, 16), channel(row->rgb, 8), channel(row->rgb, 0), row->alpha};
        EXPECT_TRUE(c == expected) << member.name << ": " << c.r * 255 << " " << c.g * 255 << " " << c.b * 255
                                   << " " << c.a;
    }
}

// With a single skin both the step to the next one and an index past the end come back to it. The
// current skin stays the same, so no change event fires, but the appliers still run.
TEST_F(SkinTest, StepsWrapAroundOneSkinWithoutAChangeEvent) {
    int changes = 0;
    // Declared after the counter its handler captures by reference, so it is destroyed before the
    // counter.
    engine::Subscription s = Skin::OnSkinCurrentChanged().Add([&] { ++changes; });
    auto* applier = ui->AddComponent<SkinApplier>();
    auto* image = ui->AddComponent<engine::Image>();
    applier->Mappings.push_back({Source::PrimaryColor, Target::GraphicColor, true});
    // Black differs from the primary colour, so the last check can only pass if the applier has
    // really run again.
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
    // The alpha of 0.3 is what the first mapping has to leave alone: its last field is false,
    // which takes the colour but keeps the element's own alpha.
    image->SetColor({0, 0, 0, 0.3f});
    skin->SetSprite(Source::ButtonBackgroundSprite, "art/ButtonBack.svg");
    auto* applier = element->AddComponent<SkinApplier>();
    // The order matters to the checks below: the two failures are logged in list order, and the
    // sprite stands last to show that a mapping that fails doesn't stop those after it.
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
    // An ASSERT, because the next checks index both lines. Two lines for five mappings also proves
    // that NotSet was passed over without a message.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text,
              "SkinApplier: Can't set 'TabInputFieldErrorColor' on gameObject UI / Button.");
    EXPECT_EQ(log.lines[1].text, "SkinApplier: Can't set 'ImageSprite' on gameObject UI / Button.");

    engine::Node* bare = ui->AddChild("Bare");
    // SetMapping applies at once, without a call to Apply: the node has no image, and the failure
    // is already in the log on the next line.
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
    // Takes a switch that starts as false. ButtonShadowEnabled starts as true, and with it a
    // shadow that is simply left on would pass as well.
    applier->SetMapping(Target::ShadowEnabled, Source::PanelFrameEnabled, true);
    EXPECT_EQ(shadow->GetColor(), skin->GetColor(Source::ButtonShadowColor));
    EXPECT_EQ(shadow->Distance(), (engine::Vec2{5, -5}));
    EXPECT_FALSE(shadow->IsEnabled());
}

TEST_F(SkinTest, ShownAppliersTakeTheSkinAndHiddenOnesWaitUntilShown) {
    engine::Node* hidden = ui->AddChild("Hidden");
    auto* image = hidden->AddComponent<engine::Image>();
    // Hidden before the applier is added, so that adding it can't colour the image yet.
    hidden->SetActive(false);
    hidden->AddComponent<SkinApplier>()->Mappings.push_back({Source::ErrorColor, Target::GraphicColor, true});
    // The refresh passes over the inactive node, so the image keeps its white. Showing the node
    // then applies the mapping without any further call.
    Skin::RefreshSkinAppliersUnder(ui);
    EXPECT_EQ(image->GetColor(), Color::White());
    hidden->SetActive(true);
    EXPECT_EQ(image->GetColor(), skin->GetColor(Source::ErrorColor));
}

} // namespace
