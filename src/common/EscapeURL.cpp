/*
 * Percent-escapes a text byte by byte, so a multi-byte UTF-8 character becomes several escapes:
 * "é" (C3 A9) gives "%C3%A9".
 */
#include "common/EscapeURL.h"

namespace common {

std::string EscapeURL(std::optional<std::string_view> text) {
    if (!text) return "";
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text->size() * 3);
    for (const char ch : *text) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast c >> 4 would
        // index HEX below its start.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' ||
                                c == ')';
        if (unreserved) {
            out.push_back(ch);
        } else {
            // Form encoding would write a blank as "+"; mail clients want "%20".
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

} // namespace common
