#include "common/Unicode.h"

#include <gtest/gtest.h>

using namespace common;

TEST(Unicode, ClassifiesLettersDigitsAndWhiteSpace) {
    struct Case {
        char32_t c;
        bool letter, digit, whiteSpace;
    };
    const Case cases[] = {
        {'A', true, false, false},       {'z', true, false, false},       {'0', false, true, false},
        {'_', false, false, false},      {'-', false, false, false},      {':', false, false, false},
        {' ', false, false, true},       {'\t', false, false, true},      {'\r', false, false, true},
        {0x00C1, true, false, false},  // Á
        {0x0151, true, false, false},  // ő
        {0x00AA, true, false, false},  // ª, a letter of category Lo
        {0x00D7, false, false, false}, // ×
        {0x00B2, false, false, false}, // ², a number but not a decimal digit
        {0x0663, false, true, false},  // Arabic-Indic three
        {0x0E51, false, true, false},  // Thai one
        {0x65E5, true, false, false},  // 日
        {0x1D400, true, false, false}, // mathematical bold A, beyond the 16-bit plane
        {0x1D7CE, false, true, false}, // mathematical bold zero
        {0x0085, false, false, true},  // next line
        {0x00A0, false, false, true},  // no-break space
        {0x2028, false, false, true},  // line separator
        {0x3000, false, false, true},  // ideographic space
        {0x200B, false, false, false}, // zero width space is a format character
        {0xFEFF, false, false, false}, // byte-order mark
        {0xD800, false, false, false}, // surrogate
        {0x10FFFF, false, false, false}, {0x110000, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.c));
        EXPECT_EQ(IsLetter(c.c), c.letter);
        EXPECT_EQ(IsDigit(c.c), c.digit);
        EXPECT_EQ(IsLetterOrDigit(c.c), c.letter || c.digit);
        EXPECT_EQ(IsWhiteSpace(c.c), c.whiteSpace);
    }
}

TEST(Unicode, DecodesUtf8AndReplacesWhatIsBroken) {
    struct Case {
        std::string bytes;
        char32_t codePoint;
        size_t length;
    };
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xC3\x81", 0xC1, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\x80", REPLACEMENT_CHARACTER, 1},     // a continuation byte alone
        {"\xC0\x80", REPLACEMENT_CHARACTER, 1}, // overlong NUL
        {"\xE0\x80\x80", REPLACEMENT_CHARACTER, 1},
        {"\xED\xA0\x80", REPLACEMENT_CHARACTER, 1},     // a surrogate
        {"\xF4\x90\x80\x80", REPLACEMENT_CHARACTER, 1}, // above U+10FFFF
        {"\xFF", REPLACEMENT_CHARACTER, 1},
        {"\xE2\x82", REPLACEMENT_CHARACTER, 2},  // cut short by the end of the text
        {"\xE2\x82Z", REPLACEMENT_CHARACTER, 2}, // cut short, the next character survives
        {"\xF0\x9F\x98", REPLACEMENT_CHARACTER, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const DecodedChar decoded = DecodeUtf8(c.bytes, 0);
        EXPECT_EQ(decoded.codePoint, c.codePoint);
        EXPECT_EQ(decoded.length, c.length);
    }
}

TEST(Unicode, EncodesEveryCodePointBackToItsOwnBytes) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string bytes;
        AppendUtf8(bytes, c);
        const DecodedChar decoded = DecodeUtf8(bytes, 0);
        ASSERT_EQ(decoded.codePoint, c);
        ASSERT_EQ(decoded.length, bytes.size());
    }
    std::string replaced;
    AppendUtf8(replaced, 0xD800);
    AppendUtf8(replaced, 0x110000);
    EXPECT_EQ(replaced, "\xEF\xBF\xBD\xEF\xBF\xBD");
}
