// A one-line label kept inside its width: a long text shrinks the font, a short one has it back.

#include "engine/ui/LabelFit.h"

#include "engine/core/Scene.h"
#include "support/FakeFontSource.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelFit, ALongTextShrinksTheFontToTheWidthAndAShortOneGrowsItBack) {
    engine::Scene scene{{400, 200}};
    testing_support::RecordingTextureSource textures;
    testing_support::FakeFontSource fonts{textures}; // every letter 0.6 of the font size wide
    engine::Node* node = scene.Root().AddChild("Score");
    node->SetAnchors({0, 0}, {0, 0});
    node->SetSizeDelta({120, 50});
    auto* label = node->AddComponent<engine::Label>();
    label->SetWordWrap(false);
    auto* fit = node->AddComponent<engine::LabelFit>();
    fit->Text = label;
    fit->FullFontSize = 40;

    label->SetText("12345"); // 120 wide at 40: fits
    scene.Step(0.01f);
    EXPECT_FLOAT_EQ(label->FontSize(), 40);
    label->SetText("1234567890"); // 240 wide at 40
    scene.Step(0.01f);
    EXPECT_FLOAT_EQ(label->FontSize(), 20);
    label->SetText("7");
    scene.Step(0.01f);
    EXPECT_FLOAT_EQ(label->FontSize(), 40);
}

} // namespace
