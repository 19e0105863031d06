#pragma once
// ToChars and FromChars for float and double: std::to_chars and std::from_chars where the standard
// library has them for floating point, and otherwise the portable versions below, which give the
// same text and read the same values. Every float the game writes or reads as text goes through
// here, so settings files, recordings and state dumps are the same bytes on every platform.

#include <charconv>
#include <type_traits>

namespace engine {

// The shortest text that reads back to the same value, in fixed or scientific form, whichever is
// shorter (fixed on a tie): "0.1", "1e+20", "-0", "inf", "nan", as std::to_chars(first, last, value).
std::to_chars_result PortableToChars(char* first, char* last, float value);
std::to_chars_result PortableToChars(char* first, char* last, double value);
// As std::from_chars(first, last, value) in its general format: an optional '-', then digits with
// an optional point and exponent, or "inf", "infinity", "nan", "nan(...)" in any case.
std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFromChars(const char* first, const char* last, double& value);

// Whether the standard library's to_chars and from_chars take floating point (libc++ 13 has them
// deleted).
#if defined(__cpp_lib_to_chars)
inline constexpr bool STANDARD_FLOAT_CHARS = true;
#else
inline constexpr bool STANDARD_FLOAT_CHARS = false;
#endif

// std::to_chars(first, last, value) for any number, through the portable version where it must.
template <class T> std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T> && !STANDARD_FLOAT_CHARS)
        return PortableToChars(first, last, value);
    else
        return std::to_chars(first, last, value);
}

// std::from_chars(first, last, value) for any number, through the portable version where it must.
template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T> && !STANDARD_FLOAT_CHARS)
        return PortableFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

} // namespace engine
