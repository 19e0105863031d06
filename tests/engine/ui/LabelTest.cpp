// Labels laid out with the fake font: at size 10 and one pixel a unit every letter is 6 wide and
// 10 tall (2 below the baseline), lines are 10 apart, and "AV" kerns by -1.

#include "engine/ui/Label.h"
#include "engine/core/Scene.h"
#include "engine/ui/Renderer.h"
#include "support/FakeFontSource.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace engine;
using testing_support::FakeFontSource;

namespace {

struct Quad {
    Rect rect; // on the screen
    Color color;
    TextureId texture;
    char cell; // the fake atlas cell, i.e. the letter
};

struct LabelTest : ::testing::Test {
    Scene scene{{200, 100}};
    testing_support::RecordingTextureSource textures;
    FakeFontSource fonts{textures};
    Renderer renderer{textures};
    DrawList list;
    Label* label = nullptr;

    LabelTest() {
        Node* n = scene.Root().AddChild("Label");
        n->SetAnchors({0, 0}, {0, 0});
        n->SetPivot({0, 0});
        n->SetSizeDelta({100, 50});
        label = n->AddComponent<Label>();
        label->SetFontSize(10);
    }
    Node& LabelNode() { return label->GetNode(); }

    std::vector<Quad> Draw() {
        renderer.Build(scene.Root(), list);
        std::vector<Quad> quads;
        for (const DrawCommand& command : list.Commands())
            for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 6) {
                const Vertex& bottomLeft = list.Vertices()[list.Indices()[i]];
                const Vertex& topLeft = list.Vertices()[list.Indices()[i + 1]];
                const Vertex& topRight = list.Vertices()[list.Indices()[i + 2]];
                const int cell =
                    static_cast<int>(std::lround(topLeft.uv.x * 16) + 16 * std::lround(topLeft.uv.y * 16));
                quads.push_back({Rect::FromMinMax(bottomLeft.position, topRight.position), bottomLeft.color,
                                 command.texture, static_cast<char>(cell)});
            }
        return quads;
    }

    std::map<char, Quad> DrawByLetter() {
        std::map<char, Quad> quads;
        for (const Quad& quad : Draw())
            quads[quad.cell] = quad;
        return quads;
    }

    // The drawn letters line by line, top first, with a space for every empty 6 units.
    std::vector<std::string> Lines() {
        std::map<float, std::vector<Quad>, std::greater<>> rows;
        for (const Quad& q : Draw())
            rows[q.rect.y].push_back(q);
        std::vector<std::string> lines;
        for (auto& [y, quads] : rows) {
            std::sort(quads.begin(), quads.end(),
                      [](const Quad& a, const Quad& b) { return a.rect.x < b.rect.x; });
            std::string line;
            for (const Quad& q : quads) {
                line.append(static_cast<size_t>(std::lround(q.rect.x / 6)) - line.size(), ' ');
                line.push_back(q.cell);
            }
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(LabelTest, SetsLettersOnTheBaselineWithKerningAndTheLabelColour) {
    label->SetText("A<color=#FF0000>V</color>A");
    label->SetColor({0.5f, 0.25f, 1, 0.75f});
    const std::vector<Quad> quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].rect, (Rect{0, 40, 6, 10})); // the ascent (8) below the top
    EXPECT_EQ(quads[1].rect, (Rect{5, 40, 6, 10})); // kerned, though the colour changes
    EXPECT_EQ(quads[2].rect, (Rect{11, 40, 6, 10}));
    EXPECT_EQ(quads[1].cell, 'V');
    EXPECT_EQ(quads[0].color, (Color{0.5f, 0.25f, 1, 0.75f}));
    EXPECT_EQ(quads[0].texture, fonts.fonts.at(0).atlas);
    EXPECT_EQ(fonts.fonts.at(0).family, Label::DEFAULT_FONT);
}

TEST_F(LabelTest, AlignsTheTextBlockInTheRectangle) {
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        Vec2 firstLetter; // bottom-left of "A" in "AB\nA", 12 x 20 in 100 x 50
    };
    using H = HorizontalAlignment;
    using V = VerticalAlignment;
    const Case cases[] = {
        {H::Left, V::Top, {0, 40}},
        {H::Center, V::Middle, {44, 25}},
        {H::Right, V::Bottom, {88, 10}},
    };
    label->SetText("AB\nA");
    for (const Case& c : cases) {
        label->SetAlignment(c.h, c.v);
        const std::vector<Quad> quads = Draw();
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(quads[0].rect.Min(), c.firstLetter);
        // Lines align each by its own width.
        const float secondLine = c.h == H::Left ? 0 : c.h == H::Center ? 47 : 94;
        EXPECT_EQ(quads[2].rect.Min(), (Vec2{secondLine, c.firstLetter.y - 10}));
    }
    // The layout's rectangle is the node's, wherever its pivot lies.
    LabelNode().SetPivot({0.5f, 0.5f});
    LabelNode().SetAnchoredPosition({50, 25});
    EXPECT_EQ(Draw()[0].rect.Min(), (Vec2{88, 10}));
}

TEST_F(LabelTest, BreaksAtLineBreaksAndWrapsAtSpacesOrBetweenLetters) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb", 100, true, {"aaa bbb"}},
        {"aaa bbb", 42, true, {"aaa bbb"}}, // fits exactly
        {"aaa bbb", 41, true, {"aaa", "bbb"}},
        {"aaa bbb ccc", 45, true, {"aaa bbb", "ccc"}},
        {"aaa    bbb", 41, true, {"aaa", "bbb"}}, // the spaces stay behind on the first line
        {"aaaaaaaaaa", 25, true, {"aaaa", "aaaa", "aa"}},
        {"ab cdefgh", 25, true, {"ab", "cdef", "gh"}},
        {"aaa bbb", 10, false, {"aaa bbb"}},
        {"a\nb c", 100, false, {"a", "b c"}},
        {"a \n b", 100, true, {"a", " b"}}, // spaces after a break are kept
        {"ab c", 0, true, {"a", "b", "c"}}, // no room at all still ends, a letter a line
        {"ab c", -5, true, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        label->SetWordWrap(c.wrap);
        LabelNode().SetSizeDelta({c.width, 50});
        EXPECT_EQ(Lines(), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(LabelTest, PreferredSizeMeasuresLinesSpacingAndTrailingSpaces) {
    struct Case {
        const char* text;
        float width, lineSpacing, characterSpacing;
        Vec2 size;
    };
    const Case cases[] = {
        {"", 100, 0, 0, {0, 0}},
        {"ab  ", 100, 0, 0, {12, 10}}, // trailing spaces take no width
        {"aaa bbb", 41, 0, 0, {18, 20}},
        {"a\n", 100, 0, 0, {6, 20}},     // a final break opens a line
        {"a\n\nb", 100, 50, 0, {6, 40}}, // half a size between lines
        {"a\nb", 100, -300, 0, {6, 0}},  // lines pulled over each other: never negative
        {"ab", 100, 0, 30, {15, 10}},    // spacing after each letter but the last
        {"ab cd", 35, 0, 30, {15, 20}},  // and the wrap counts it
        {"a<size=20>b</size>", 100, 0, 0, {18, 20}},
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        label->SetLineSpacing(c.lineSpacing);
        label->SetCharacterSpacing(c.characterSpacing);
        EXPECT_EQ(label->PreferredSize(c.width), c.size) << c.text;
    }
}

TEST_F(LabelTest, TagsColourTheirLettersAndSizeTheirLines) {
    label->SetColor({1, 1, 1, 0.5f});
    label->SetText("<color=#FF0000>a<color=#00FF0080>b</color></color>c\n<size=20>d</size>e\nf");
    std::map<char, Quad> q = DrawByLetter();
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q['a'].color, (Color{1, 0, 0, 0.5f})); // the label's alpha fades coloured text too
    EXPECT_EQ(q['b'].color, (Color{0, 1, 0, 0.5f * 128 / 255.0f}));
    EXPECT_EQ(q['c'].color, (Color{1, 1, 1, 0.5f}));
    // The second line is as tall as its biggest letter: ascent 16, so its baseline is 26 down.
    EXPECT_EQ(q['d'].rect, (Rect{0, 20, 12, 20}));
    EXPECT_EQ(q['e'].rect, (Rect{12, 22, 6, 10}));
    EXPECT_EQ(q['f'].rect.y, 20 - 10);
    // The bigger letters come from a font of their own pixel size, with its own atlas.
    ASSERT_EQ(fonts.fonts.size(), 2u);
    EXPECT_EQ(fonts.fonts[1].pixelSize, 20);
    EXPECT_EQ(q['d'].texture, fonts.fonts[1].atlas);
}

TEST_F(LabelTest, StylesAndBoldComeFromTheirOwnFonts) {
    label->SetText("<style=H2>A</style>B<b>C</b>");
    const std::vector<Quad> q = Draw();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].rect.width, 0.7f * 15); // H2: one and a half the size, bold
    EXPECT_EQ(q[1].rect.x, 0.7f * 15);
    EXPECT_EQ(q[2].rect.width, 7);
    ASSERT_EQ(fonts.fonts.size(), 3u);
    EXPECT_TRUE(fonts.fonts[0].bold);
    EXPECT_FALSE(fonts.fonts[1].bold);
    EXPECT_EQ(list.Commands().size(), 3u); // letters grouped by atlas: one command each

    // The game may restyle it, its family too: the label lays itself out again with that font and
    // keeps its own for the rest.
    LabelStyles::Set("H2", {20.0f, 1, Color{0, 0, 1, 1}, false, "Heading Face"});
    std::map<char, Quad> restyled = DrawByLetter();
    EXPECT_EQ(restyled['A'].rect.width, 12);
    EXPECT_EQ(restyled['A'].color, (Color{0, 0, 1, 1}));
    ASSERT_EQ(fonts.fonts.size(), 4u);
    EXPECT_EQ(fonts.fonts[3].family, "Heading Face");
    EXPECT_EQ(fonts.fonts[3].pixelSize, 20);
    EXPECT_EQ(restyled['A'].texture, fonts.fonts[3].atlas);
    EXPECT_EQ(restyled['B'].texture, fonts.fonts[1].atlas);
    LabelStyles::Set("H2", {std::nullopt, 1.5f, std::nullopt, true, {}});
}

TEST_F(LabelTest, SpriteGlyphsDrawTheirArtInlineAtTheirPixelSize) {
    SpriteGlyphs::Set(0x0100, {"art/Icon.svg", 1.5f, false});
    SpriteGlyphs::Set(0x01D5, {"art/Tinted.svg", 1, true});
    label->SetColor({1, 0, 0, 0.5f});
    label->SetText("a\xC4\x80"
                   "b\xC7\x95");
    std::vector<Quad> q = Draw();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[1].rect, (Rect{21, 40, 6, 10}));   // the letters first
    EXPECT_EQ(q[2].rect, (Rect{6, 40, 15, 10}));   // from the descent to the ascent, 1.5 as wide
    EXPECT_EQ(q[2].color, (Color{1, 1, 1, 0.5f})); // its own colours, the text's alpha
    EXPECT_EQ(q[3].rect, (Rect{27, 40, 10, 10}));
    EXPECT_EQ(q[3].color, (Color{1, 0, 0, 0.5f}));
    ASSERT_GE(textures.artRequests.size(), 2u);
    EXPECT_EQ(textures.artRequests[0].asset, "art/Icon.svg");
    EXPECT_EQ(textures.artRequests[0].size, (PixelSize{15, 10}));
    EXPECT_EQ(list.Commands().size(), 3u);

    // Twice as big on the screen: the art is asked for at twice the pixels.
    LabelNode().SetLocalScale(2);
    textures.artRequests.clear();
    Draw();
    EXPECT_EQ(textures.artRequests[0].size, (PixelSize{30, 20}));

    // Art that cannot be read leaves its place empty.
    textures.missing["art/Icon.svg"] = true;
    q = Draw();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[2].rect.x, 2 * 27);
    SpriteGlyphs::Remove(0x0100);
    SpriteGlyphs::Remove(0x01D5);
}

TEST_F(LabelTest, LinksAreFoundUnderAPoint) {
    label->SetText("go <link=\"https://example.org\">there</link>\nnow");
    Draw();
    EXPECT_EQ(label->LinkAt({20, 45}), "https://example.org"); // over "there"
    EXPECT_EQ(label->LinkAt({50, 45}), "");                    // past it
    EXPECT_EQ(label->LinkAt({5, 45}), "");                     // over "go"
    EXPECT_EQ(label->LinkAt({20, 35}), "");                    // the line below
}

TEST_F(LabelTest, KeepsItsLayoutUntilSomethingItDependsOnChanges) {
    label->SetText("hello there");
    Draw();
    const int shaped = fonts.glyphRequests;
    Draw();
    label->SetText("hello there"); // the same text again
    Draw();
    EXPECT_EQ(fonts.glyphRequests, shaped);

    LabelNode().SetSizeDelta({40, 50}); // breaking again needs no new glyphs
    EXPECT_EQ(Lines(), (std::vector<std::string>{"hello", "there"}));
    EXPECT_EQ(fonts.glyphRequests, shaped);

    label->SetText("hello"); // a new text is shaped again
    Draw();
    EXPECT_GT(fonts.glyphRequests, shaped);

    // A font dropped from the cache comes back with a new atlas before it is drawn from.
    fonts.DropAll();
    const std::vector<Quad> q = Draw();
    ASSERT_EQ(fonts.fonts.size(), 1u);
    EXPECT_EQ(q.at(0).texture, fonts.fonts[0].atlas);
}

TEST_F(LabelTest, RasterisesAtTheSizeItIsDrawnAtAndKeepsItsLayoutInUnits) {
    label->SetText("ab cd");
    LabelNode().SetSizeDelta({20, 50});
    const Vec2 size = label->PreferredSize(20);
    LabelNode().SetLocalScale(2);
    const std::vector<Quad> q = Draw();
    EXPECT_EQ(fonts.fonts.back().pixelSize, 20);
    EXPECT_EQ(label->PreferredSize(20), size);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[2].rect, (Rect{0, 60, 12, 20})); // "c", one line down, on the screen

    // Past the largest pixel size the glyphs are drawn from it, scaled.
    label->SetFontSize(1000);
    const std::vector<Quad> huge = Draw();
    EXPECT_EQ(fonts.fonts.back().pixelSize, TextLayout::MAX_PIXEL_SIZE);
    ASSERT_FALSE(huge.empty());
    EXPECT_FLOAT_EQ(huge[0].rect.width, 2 * 600);

    // Scaled to nothing, nothing is drawn.
    LabelNode().SetLocalScale(0);
    EXPECT_TRUE(Draw().empty());
}

// A score that grows as it rises: its scale changes every frame.
TEST_F(LabelTest, AnAnimatedScaleDrawsFromAFewRasterStepsAndIsSharpOnceStill) {
    label->SetText("ab");
    Draw();
    std::set<int> animatedSizes;
    float scale = 1;
    for (int frame = 1; frame <= 30; ++frame) {
        scale = 1 + 0.02f * static_cast<float>(frame);
        LabelNode().SetLocalScale(scale);
        const std::vector<Quad> q = Draw();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_NEAR(q[1].rect.width, 6 * scale, 0.2f) << "at scale " << scale; // scaled to its size
        animatedSizes.insert(fonts.fonts.back().pixelSize);
    }
    // 10.2 to 16 px: the steps at 2^(1/4), 2^(2/4) and 2^(3/4) of 10 px, drawn scaled down.
    EXPECT_EQ(animatedSizes, (std::set<int>{12, 14, 17}));

    for (int frame = 0; frame < Label::SETTLE_DRAWS; ++frame)
        Draw();
    const std::vector<Quad> still = Draw();
    EXPECT_EQ(fonts.fonts.back().pixelSize, 16);
    EXPECT_FLOAT_EQ(still.at(1).rect.width, 6 * scale);
}

TEST_F(LabelTest, WithoutAFontNothingIsDrawnAndNothingFails) {
    label->SetText("abc");
    label->SetFontName("Nowhere Sans");
    fonts.missingFamilies.insert("Nowhere Sans");
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(label->PreferredSize(100), (Vec2{0, 0}));

    FontSource* previous = FontSource::SetCurrent(nullptr);
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(label->PreferredSize(100), (Vec2{0, 0}));
    FontSource::SetCurrent(previous);
}

} // namespace
