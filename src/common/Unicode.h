#pragma once
// Unicode character classes and UTF-8 for the readers of the game's own text files: names in the
// XML dialect are letters and digits in the Unicode sense, not just ASCII.

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// What invalid UTF-8 decodes to.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsLetter(char32_t c); // general categories Lu, Ll, Lt, Lm, Lo
bool IsDigit(char32_t c);  // general category Nd (decimal digits of any script)
bool IsLetterOrDigit(char32_t c);
bool IsWhiteSpace(char32_t c); // Zs, Zl, Zp, U+0009..U+000D and U+0085

struct DecodedChar {
    char32_t codePoint;
    size_t length; // bytes taken from the text, at least 1
};

// Decodes the code point that starts at text[pos] (pos < text.size()). A malformed, overlong,
// surrogate or truncated sequence gives REPLACEMENT_CHARACTER and takes the longest prefix that
// could still have begun a valid sequence, so one broken character never swallows the next one.
DecodedChar DecodeUtf8(std::string_view text, size_t pos);

inline constexpr size_t MAX_UTF8_LENGTH = 4;

// The number of characters (code points) of a UTF-8 text.
size_t CodePointCount(std::string_view text);

// Writes c as UTF-8 to out (room for MAX_UTF8_LENGTH bytes) and returns the number of bytes; a
// surrogate or a value above U+10FFFF is written as REPLACEMENT_CHARACTER.
size_t EncodeUtf8(char32_t c, char* out);
void AppendUtf8(std::string& out, char32_t c);

} // namespace common
