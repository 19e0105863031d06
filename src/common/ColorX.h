#pragma once
// A colour written as hex digits, as the game's default colours are given: "F0A", "F0A8",
// "00FF1A", "00FF1A80". The three- and six-digit forms take their alpha from Alpha; the four- and
// eight-digit forms carry their own and Alpha is ignored.

#include "engine/core/Math.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

struct ColorX {
    std::string Hexa;
    float Alpha = 1;

    // "ERROR-1269" for an empty text, "ERROR-1243" for a length other than 3, 4, 6 or 8.
    explicit ColorX(std::string_view hexa);
    // The alpha clamped to 0..1.
    ColorX(std::string_view hexa, float alpha);
    ColorX(std::string_view hexa, double alpha) : ColorX(hexa, static_cast<float>(alpha)) {}
    // The alpha as a byte: 0..255 maps to 0..1.
    ColorX(std::string_view hexa, std::uint8_t alpha);
    // A plain int would silently pick one of the two meanings above: say which one you mean.
    template <std::integral I> ColorX(std::string_view hexa, I alpha) = delete;

    // "ERROR-5744" for a length other than 3, 4, 6 or 8 (Hexa may have been changed since it was
    // checked), "ERROR-2663" for a character that is not a hex digit.
    engine::Color ToColor() const;
    // A ColorX stands wherever a colour is expected, as in the tables of default colours.
    operator engine::Color() const { return ToColor(); }
};

} // namespace common
