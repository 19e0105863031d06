// A label kept inside its rectangle by its font size, measured with the fake font: at size s every
// letter is 0.6 s wide (0.7 s bold) and a line s tall.

#include "engine/ui/ParagraphFit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "support/FakeFontSource.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

namespace {

// Drives a font-fitting component through a real scene: set the box and the text, step one frame,
// then read the size left on the label. One label serves the whole table, so the size has to grow
// back as well as shrink, from 18 in the fourth case to 40 in the fifth. The second test runs the
// same path with no font source.
TEST(ParagraphFit, TakesTheLargestSizeThatFitsPreferringTheTextsOwnLineBreaks) {
    const struct Case {
        const char* text;
        engine::Vec2 box;
        float expected;
        const char* why;
    } cases[] = {
        {"AAAAAAAAAA", {300, 100}, 40, "fits at the largest size"},
        {"AAAAAAAAAAAAAAAAAAAA", {300, 100}, 24, "one long word: 20 x 0.6 x 24 = 288 fits, 27 would not"},
        {"AAAAAAAAAA\nAAAAAAAAAA\nAAAAAAAAAA", {300, 60}, 20, "three lines of 20 in 60 units"},
        {"AAAAAAAAAA\nAAAAAAAAAA\nAAAAAAAAAA", {300, 50}, 18, "never below the least size"},
        {"AAAAAAAAAA AAAAAAAAAA", {300, 100}, 40, "wrapping into two lines keeps the largest size"},
        {"AAAAAAAAAAA AAAAAAAAAAA", {300, 44}, 20, "wrapping would only win 22 over 20"},
    };
    engine::Scene scene{{1000, 1000}};
    testing_support::RecordingTextureSource textures;
    // Nothing hands this object to the label; it only has to be alive while the scene steps. It is
    // built on the textures, so it comes after them.
    testing_support::FakeFontSource fonts{textures};
    engine::Node* node = scene.Root().AddChild("Text");
    auto* label = node->AddComponent<engine::Label>();
    auto* fit = node->AddComponent<engine::ParagraphFit>();
    fit->MaxFontSize = 40;
    fit->MinFontSize = 18;
    for (const Case& c : cases) {
        node->SetSizeDelta(c.box);
        label->SetText(c.text);
        scene.Step(0.016f);
        // In the last case 23 characters at 20 take 276 of the 300 units on one line. Two lines of
        // 22 would fill the 44 units of height, but a gain of 2 is too small to break the text.
        EXPECT_EQ(label->FontSize(), c.expected) << c.why;
    }
}

TEST(ParagraphFit, WithoutFontsTheLabelKeepsTheLargestSize) {
    engine::Scene scene{{100, 100}};
    engine::Node* node = scene.Root().AddChild("Text");
    auto* label = node->AddComponent<engine::Label>();
    label->SetText("a text far too long for a box of a hundred units");
    node->AddComponent<engine::ParagraphFit>()->MaxFontSize = 40;
    scene.Step(0.016f);
    EXPECT_EQ(label->FontSize(), 40);
}

} // namespace
