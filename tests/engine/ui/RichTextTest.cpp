// Taking the tags out of a label's text: what stays as text, and the format of each letter.

#include "engine/ui/RichText.h"
#include "engine/ui/TextSetup.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const TextFormat BASE{10, false, std::nullopt, -1, {}};

TEST(RichText, TakesOutTheTagsItKnowsAndKeepsTheRestAsTyped) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"<b>a</b>", U"a"},
        {"<B>a</B><Color=\"#ff0000\">b</COLOR>", U"ab"},
        {"<size=12>a</size><size='150%'>b</size><style=H2>c</style><link=x>d</link>", U"abcd"},
        {"a<br>b\nc", U"a\nb\nc"},
        {"<i>a</i>", U"<i>a</i>"},               // unknown tag
        {"<color=blue>a", U"<color=blue>a"},     // only hex colours
        {"<color=#12345>a", U"<color=#12345>a"}, // five digits
        {"<size=abc>a<size=-3>", U"<size=abc>a<size=-3>"},
        {"<size=inf><size=nan><size=1e99>", U"<size=inf><size=nan><size=1e99>"},
        {"<style=Nope>a", U"<style=Nope>a"}, // a style nobody set
        {"</b>a</color>", U"a"},             // nothing to close
        {"</nope>", U"</nope>"},
        {"a < b > c", U"a < b > c"},
        {"<<b>>", U"<>"},
        {"<", U"<"},
        {"x <b", U"x <b"},
        {"\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 \xE2\x99\xA5\xE2\x99\xA1\xC3\x97", U"Árvíztűrő ♥♡×"},
        {"a\tb\r\n\x01", U"a b\n"}, // tab as a space, other controls dropped
        {"\xFF"
         "a\xC3"
         "b\xE2\x99"
         "c\xC0\xAF",
         U"\uFFFDa\uFFFDb\uFFFDc\uFFFD"}, // broken, cut short, overlong
        {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRichText(c.text, BASE).text, c.expected) << c.text;
}

// The format of each letter of `text`, as (size, bold, red, link).
std::vector<std::tuple<float, bool, float, int>> Formats(const char* text) {
    const RichText rich = ParseRichText(text, BASE);
    std::vector<std::tuple<float, bool, float, int>> out;
    for (const uint32_t index : rich.formatOf) {
        const TextFormat& f = rich.formats[index];
        out.emplace_back(f.size, f.bold, f.color ? f.color->r : -1, f.link);
    }
    return out;
}

TEST(RichText, NestedTagsApplyInOrderAndCloseTheInnermostOfTheirKind) {
    using F = std::tuple<float, bool, float, int>;
    EXPECT_EQ(
        Formats("<size=20>a<size=50%>b</size>c</size>d"),
        (std::vector<F>{{20, false, -1, -1}, {10, false, -1, -1}, {20, false, -1, -1}, {10, false, -1, -1}}));
    // Closed out of order: </b> ends the bold under the colour, which goes on.
    EXPECT_EQ(
        Formats("<b><color=#800000>a</b>b</color>c"),
        (std::vector<F>{{10, true, 128 / 255.0f, -1}, {10, false, 128 / 255.0f, -1}, {10, false, -1, -1}}));
    // H2 is a bigger bold heading; a size inside it counts from the heading's size.
    EXPECT_EQ(Formats("<style=H2>a<size=200%>b</size></style>c"),
              (std::vector<F>{{15, true, -1, -1}, {30, true, -1, -1}, {10, false, -1, -1}}));

    LabelStyles::Set("Warn", {12.0f, 3, Color{1, 0, 0, 1}, false, {}});
    EXPECT_EQ(Formats("<color=#00F><style=Warn>a</style>b</color>"),
              (std::vector<F>{{12, false, 1, -1}, {10, false, 0, -1}}));
    LabelStyles::Remove("Warn");

    const RichText links = ParseRichText("<link=\"a b\">x</link><link=c>y</link>z", BASE);
    EXPECT_EQ(links.links, (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(links.formats[links.formatOf[1]].link, 1);
    EXPECT_EQ(links.formats[links.formatOf[2]].link, -1);
}

TEST(RichText, ColoursTakeThreeFourSixOrEightHexDigits) {
    const auto color = [](const std::string& hex) {
        const RichText r = ParseRichText("<color=" + hex + ">x", BASE);
        return r.formats[r.formatOf[0]].color.value_or(Color::Clear());
    };
    EXPECT_EQ(color("#F00"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(color("#F008"), (Color{1, 0, 0, 8 / 15.0f}));
    EXPECT_EQ(color("#00ff00"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(color("#0000FF80"), (Color{0, 0, 1, 128 / 255.0f}));
    EXPECT_EQ(color("#GG0000"), Color::Clear()); // not a colour: the tag stays text
}

} // namespace
