/*
 * Checks the conversion of hex colour texts to engine colours. Construction checks the length of
 * the text, and the conversion checks it again and reads the digits, so errors can surface at two
 * moments.
 */
#include "common/ColorX.h"

#include "support/ErrorText.h"

#include <gtest/gtest.h>

using common::ColorX;
using engine::Color;
using testing_support::ErrorText;

TEST(ColorX, ReadsEveryFormAndTakesAlphaFromTheRightPlace) {
    struct Case {
        ColorX hex;
        Color expected;
    };
    // Three or six digits take the alpha argument, or 1 without one; four or eight carry their
    // own. A byte is divided by 255, so 51 gives 0.2.
    const Case cases[] = {
        {ColorX("F0A"), {1, 0, 170 / 255.0f, 1}}, // short digits count twice: A = AA
        {ColorX("00FF1A", 0.5), {0, 1, 26 / 255.0f, 0.5f}},
        {ColorX("ff00aa"), {1, 0, 170 / 255.0f, 1}},
        {ColorX("F0A8", 0.2f), {1, 0, 170 / 255.0f, 136 / 255.0f}},    // the text's own alpha wins
        {ColorX("00FF1A80", 0.2f), {0, 1, 26 / 255.0f, 128 / 255.0f}}, // likewise
        {ColorX("FFFFFF", std::uint8_t{51}), {1, 1, 1, 0.2f}},
        {ColorX("123", 1.5f), {17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 1}}, // alpha clamped
        {ColorX("123", -0.5f), {17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 0}},
    };
    for (const Case& c : cases) {
        const Color color = c.hex; // converts wherever a colour is expected
        EXPECT_EQ(color, c.expected) << c.hex.Hexa;
    }
}

TEST(ColorX, RejectsBadTexts) {
    EXPECT_EQ(ErrorText([] { ColorX(""); }), "ERROR-1269");
    EXPECT_EQ(ErrorText([] { ColorX("12345"); }), "ERROR-1243");
    EXPECT_EQ(ErrorText([] { ColorX("1234567", 0.5f); }), "ERROR-1243");

    const ColorX notHex("FG0"); // only the conversion reads the digits
    EXPECT_EQ(ErrorText([&] { notHex.ToColor(); }), "ERROR-2663");

    ColorX changed("FFF");
    // The text can be changed after construction, which is why the conversion needs its own length
    // check, with its own error.
    changed.Hexa = "FFFFF";
    EXPECT_EQ(ErrorText([&] { changed.ToColor(); }), "ERROR-5744");
}
