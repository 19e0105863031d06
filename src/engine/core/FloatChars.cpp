#include "engine/core/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace engine {

namespace {

float ReadBack(const char* text, float) {
    return std::strtof(text, nullptr);
}
double ReadBack(const char* text, double) {
    return std::strtod(text, nullptr);
}

// The decimal digits of a value, without sign, point or exponent: value = 0.d1d2d3... x 10^(exponent+1).
struct Decimal {
    char digits[24];
    int count = 0;
    int exponent = 0; // of the first digit
};

// The decimal of `count` digits printed as "d.ddde+X" in `text`.
Decimal DecimalOf(const char* text) {
    Decimal d;
    for (const char* c = text; *c && *c != 'e'; ++c)
        if (*c != '.') d.digits[d.count++] = *c;
    d.exponent = std::atoi(std::strchr(text, 'e') + 1);
    return d;
}

std::string ScientificText(const Decimal& d) {
    std::string text(d.digits, static_cast<size_t>(d.count));
    if (d.count > 1) text.insert(1, ".");
    const std::string exponent = std::to_string(std::abs(d.exponent));
    return text + (d.exponent < 0 ? "e-" : "e+") + (exponent.size() < 2 ? "0" : "") + exponent;
}

// A whole number in fixed form is written with all its digits, exact, not the shortest digits and
// zeros after them: 1975924864, not 1975924900.
std::string FixedText(const Decimal& d, double magnitude) {
    const std::string digits(d.digits, static_cast<size_t>(d.count));
    if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + digits;
    if (d.exponent >= d.count - 1) {
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        return whole;
    }
    return digits.substr(0, static_cast<size_t>(d.exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(d.exponent + 1));
}

// The decimal one unit up or down in its last place.
Decimal Neighbour(const Decimal& d, int step) {
    uint64_t n = 0;
    for (int i = 0; i < d.count; ++i)
        n = n * 10 + static_cast<uint64_t>(d.digits[i] - '0');
    const std::string digits = std::to_string(n + static_cast<uint64_t>(step));
    Decimal other;
    other.count = static_cast<int>(digits.size());
    std::memcpy(other.digits, digits.data(), digits.size());
    other.exponent = d.exponent + other.count - d.count; // 99 + 1 has a digit more, 10 - 1 one less
    return other;
}

std::string ReadableText(const Decimal& d) {
    return std::string(d.digits, static_cast<size_t>(d.count)) + "e" +
           std::to_string(d.exponent - d.count + 1);
}

template <class T> std::string ShortestText(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const T magnitude = std::fabs(value);
    // The fewest digits that read back to the value. printf gives the nearest decimal of each
    // length; where the value's neighbours lie at unequal distances (a power of two) the nearest
    // may miss while the one beside it still reads back, and then that one is the shortest.
    constexpr int MOST_DIGITS = std::numeric_limits<T>::max_digits10;
    Decimal d;
    for (int count = 1; count <= MOST_DIGITS; ++count) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(magnitude));
        d = DecimalOf(text);
        if (ReadBack(text, T{}) == magnitude) break;
        bool found = false;
        for (const int step : {1, -1}) {
            const Decimal other = Neighbour(d, step);
            if (ReadBack(ReadableText(other).c_str(), T{}) != magnitude) continue;
            d = other;
            found = true;
            break;
        }
        if (found) break;
    }
    const std::string fixed = FixedText(d, static_cast<double>(magnitude)), scientific = ScientificText(d);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <class T> std::to_chars_result ToCharsOf(char* first, char* last, T value) {
    const std::string text = ShortestText(value);
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* at, const char* last, const char* word) {
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(last - at) < length) return false;
    for (size_t i = 0; i < length; ++i)
        if ((at[i] | 0x20) != word[i]) return false;
    return true;
}

// The end of the longest number in the general format that starts at `at`; `at` when none does.
const char* NumberEnd(const char* at, const char* last) {
    const char* c = at;
    if (c != last && *c == '-') ++c;
    if (StartsWithWord(c, last, "infinity")) return c + 8;
    if (StartsWithWord(c, last, "inf")) return c + 3;
    if (StartsWithWord(c, last, "nan")) {
        c += 3;
        // "nan(" letters, digits and '_' ")"
        const char* p = c;
        if (p != last && *p == '(') {
            for (++p; p != last && (IsDigit(*p) || ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') || *p == '_');
                 ++p) {
            }
            if (p != last && *p == ')') return p + 1;
        }
        return c;
    }
    const char* digits = c;
    while (c != last && IsDigit(*c))
        ++c;
    bool any = c != digits;
    if (c != last && *c == '.') {
        const char* fraction = ++c;
        while (c != last && IsDigit(*c))
            ++c;
        any = any || c != fraction;
    }
    if (!any) return at;
    if (c != last && (*c | 0x20) == 'e') {
        const char* e = c + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e != last && IsDigit(*e))
            ++e;
        if (e != exponent) c = e;
    }
    return c;
}

template <class T> std::from_chars_result FromCharsOf(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const T read = ReadBack(text.c_str(), T{});
    // Too large a number, or a non-zero one too small for even the least subnormal, is out of
    // range and leaves the value as it was.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

} // namespace

std::to_chars_result PortableToChars(char* first, char* last, float value) {
    return ToCharsOf(first, last, value);
}
std::to_chars_result PortableToChars(char* first, char* last, double value) {
    return ToCharsOf(first, last, value);
}
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value) {
    return FromCharsOf(first, last, value);
}
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value) {
    return FromCharsOf(first, last, value);
}

} // namespace engine
