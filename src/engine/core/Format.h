/*
 * Scans the pattern once, copying text and replacing each placeholder through the AppendArg
 * overload that fits the argument's type. Inserted text is not scanned again, so braces inside an
 * argument are harmless.
 */
#pragma once
// Format("Table #{0} inited: {1}", a, b): positional placeholders {0}..{9}, as the game's message
// texts are written. Anything else in braces is copied as it stands.

#include "engine/core/FloatChars.h"

#include <concepts>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
inline void AppendArg(std::string& out, std::string_view s) {
    out.append(s);
}
inline void AppendArg(std::string& out, const std::string& s) {
    out.append(s);
}
// Without this overload a C string would convert to bool and print as True. Null prints as
// nothing.
inline void AppendArg(std::string& out, const char* s) {
    out.append(s ? s : "");
}
// Keeps a char out of the number template, which would write 'A' as 65.
inline void AppendArg(std::string& out, char c) {
    out.push_back(c);
}
inline void AppendArg(std::string& out, bool b) {
    out.append(b ? "True" : "False");
}
template <class T>
requires(std::integral<T> || std::floating_point<T>) void AppendArg(std::string& out, T value) {
    char buffer[64];
    auto [end, ec] = ToChars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}
} // namespace detail

template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    out.reserve(pattern.size() + 16 * sizeof...(Args));
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
            // A placeholder with no matching argument stays in the text: Format("{1}", 5) gives
            // "{1}".
            if (index < sizeof...(Args)) {
                size_t k = 0;
                ((k++ == index ? detail::AppendArg(out, args) : void()), ...);
                // Together with the loop's own step this passes all three characters.
                i += 2;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

} // namespace engine
