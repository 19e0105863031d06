/*
 * Classifies code points and converts between them and UTF-8 bytes. The class tests answer ASCII
 * by direct comparison and look up the rest by binary search in the range tables of
 * UnicodeTables.inc. Decoding handles one code point at a time and reports the bytes it took, so a
 * caller walks a text by adding length to its position, as CodePointCount does.
 */
#include "common/Unicode.h"

#include <algorithm>
#include <iterator>

namespace common {

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

#include "common/UnicodeTables.inc"

// The binary search needs ranges in rising order that do not overlap, both ends inclusive; a table
// out of order would give wrong answers without any error.
template <size_t N> bool InRanges(const CodePointRange (&ranges)[N], char32_t c) {
    // The first range that does not end before c is the only one that can hold it.
    const auto it =
        std::lower_bound(std::begin(ranges), std::end(ranges), c,
                         [](const CodePointRange& range, char32_t value) { return range.last < value; });
    // c can lie in the gap before the range found, so the start is checked too.
    return it != std::end(ranges) && it->first <= c;
}

} // namespace

bool IsLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return InRanges(LETTER_RANGES, c);
}

bool IsDigit(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    return InRanges(DIGIT_RANGES, c);
}

bool IsLetterOrDigit(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsWhiteSpace(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return InRanges(WHITESPACE_RANGES, c);
}

DecodedChar DecodeUtf8(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return {lead, 1};

    // Well-formed sequences: the lead byte fixes the length and the allowed range of the second
    // byte (which rules out overlong forms, surrogates and values above U+10FFFF); every later
    // byte is 80..BF.
    size_t length = 0;
    unsigned char secondMin = 0x80, secondMax = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // E0 80..9F would spell values below U+0800, which fit in two bytes.
        if (lead == 0xE0) secondMin = 0xA0;
        if (lead == 0xED) secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) secondMin = 0x90;
        if (lead == 0xF4) secondMax = 0x8F;
    } else {
        return {REPLACEMENT_CHARACTER, 1};
    }

    for (size_t i = 1; i < length; ++i) {
        // The i bytes before this one were good: E2 82 at the end of the text takes 2 bytes, while
        // E2 41 takes 1, so 41 is decoded next by itself.
        if (pos + i >= text.size()) return {REPLACEMENT_CHARACTER, i};
        const unsigned char next = byte(pos + i);
        const unsigned char low = i == 1 ? secondMin : 0x80;
        const unsigned char high = i == 1 ? secondMax : 0xBF;
        if (next < low || next > high) return {REPLACEMENT_CHARACTER, i};
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

size_t EncodeUtf8(char32_t c, char* out) {
    // The replacement then takes the three-byte branch and comes out as EF BF BD.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

void AppendUtf8(std::string& out, char32_t c) {
    char bytes[MAX_UTF8_LENGTH];
    // Arguments are evaluated before append runs, so bytes is filled before it is copied.
    out.append(bytes, EncodeUtf8(c, bytes));
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    // Ends because length is at least 1; each malformed piece counts as one character.
    for (size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length)
        ++count;
    return count;
}

} // namespace common
