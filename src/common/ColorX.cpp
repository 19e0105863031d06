/*
 * Turns short or long hex texts into engine colours. The constructors check only the length of the
 * text; its digits are read when ToColor runs, which checks the length again and then builds each
 * channel through Channel and HexDigit.
 */
#include "common/ColorX.h"

#include "common/CommonMath.h"

#include <stdexcept>

namespace common {

namespace {

bool HasValidLength(size_t length) {
    return length == 3 || length == 4 || length == 6 || length == 8;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::runtime_error("ERROR-2663");
}

// Channel i of the text as 0..1: two digits each in the long forms, one doubled digit ("A" reads
// as "AA") in the short ones.
float Channel(const std::string& hexa, int i) {
    const auto index = static_cast<size_t>(i);
    // HexDigit gives 0 to 15, and 17 times a digit repeats it: "A" is 10 * 17 = 170, the same as
    // "AA". The caller must have checked the length, since the indexing here is unchecked.
    const int value = hexa.size() >= 6 ? HexDigit(hexa[2 * index]) * 16 + HexDigit(hexa[2 * index + 1])
                                       : HexDigit(hexa[index]) * 17;
    return static_cast<float>(value) / 255.0f;
}

} // namespace

ColorX::ColorX(std::string_view hexa) : Hexa(hexa) {
    if (Hexa.empty()) throw std::runtime_error("ERROR-1269");
    if (!HasValidLength(Hexa.size())) throw std::runtime_error("ERROR-1243");
}

ColorX::ColorX(std::string_view hexa, float alpha) : ColorX(hexa) {
    Alpha = CommonMath::Clamp01(alpha);
}

ColorX::ColorX(std::string_view hexa, std::uint8_t alpha) : ColorX(hexa) {
    Alpha = alpha / 255.0f;
}

engine::Color ColorX::ToColor() const {
    if (!HasValidLength(Hexa.size())) throw std::runtime_error("ERROR-5744");
    const bool ownAlpha = Hexa.size() == 4 || Hexa.size() == 8;
    return {Channel(Hexa, 0), Channel(Hexa, 1), Channel(Hexa, 2), ownAlpha ? Channel(Hexa, 3) : Alpha};
}

} // namespace common
