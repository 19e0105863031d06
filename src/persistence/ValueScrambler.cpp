/*
 * Converts a 32-bit integer to a fixed ten-digit hex text and back; the two functions share the
 * constants and CheckByte, so changing any of these makes text saved earlier unreadable or wrong.
 * For 0 the mixed word is 5a17e10b and its check byte 32, giving 5a17e10b32.
 */
#include "persistence/ValueScrambler.h"

#include <charconv>

namespace persistence {

namespace {
constexpr uint32_t MULTIPLIER = 0x9E3779B1u;         // odd, so it has an inverse modulo 2^32
constexpr uint32_t INVERSE_MULTIPLIER = 0x0E8B2F51u; // MULTIPLIER * INVERSE_MULTIPLIER = 1 (mod 2^32)
constexpr uint32_t MASK = 0x5A17E10Bu;

uint32_t CheckByte(uint32_t mixed) {
    // The weights 1, 3, 5 and 7 are odd, so a change confined to one byte of the word always
    // changes the sum modulo 256.
    const uint32_t sum =
        (mixed & 0xFF) + ((mixed >> 8) & 0xFF) * 3 + ((mixed >> 16) & 0xFF) * 5 + (mixed >> 24) * 7;
    return (sum ^ 0xA5) & 0xFF;
}
} // namespace

std::string ScrambleValue(int32_t value) {
    const uint32_t mixed = (static_cast<uint32_t>(value) * MULTIPLIER) ^ MASK;
    const uint64_t packed = (static_cast<uint64_t>(mixed) << 8) | CheckByte(mixed);
    char buffer[11];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, packed, 16);
    std::string digits(buffer, end);
    // to_chars drops leading zeros, and UnscrambleValue refuses any length but ten.
    return std::string(10 - digits.size(), '0') + digits;
}

std::optional<int32_t> UnscrambleValue(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    uint64_t packed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const auto mixed = static_cast<uint32_t>(packed >> 8);
    if ((packed & 0xFF) != CheckByte(mixed)) return std::nullopt;
    return static_cast<int32_t>((mixed ^ MASK) * INVERSE_MULTIPLIER);
}

} // namespace persistence
