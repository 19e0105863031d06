// The portable float text must be the standard library's, byte for byte: it writes the same
// settings files, recordings and dumps on platforms whose library has no floating to_chars.
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference text: the shortest that reads back to the same value. That is at most 24
// characters for a double, so 64 are plenty. to_chars writes no terminating zero, hence the string
// built from the end pointer.
template <class T> std::string Standard(T value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Takes the same steps as Standard, so that a difference in the text can come only from the
// conversion. It also expects success, as the buffer is large enough.
template <class T> std::string Portable(T value) {
    char buffer[64];
    const auto [end, ec] = engine::PortableToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

// Values where the shortest text is easy to get wrong: powers of two (unequal neighbours), the
// edges of each type, the switch between fixed and scientific, and round decimals.
template <class T> std::vector<T> EdgeValues() {
    using L = std::numeric_limits<T>;
    // Negative zero is listed apart from zero because its text keeps the sign.
    std::vector<T> values = {0,           -T(0),        L::min(),    L::denorm_min(), L::max(),
                             L::lowest(), L::epsilon(), T(0.1),      T(1) / 3,        T(123456789),
                             T(1e16),     T(1e15),      T(12345e-9), T(1e-5),         T(0.0001),
                             T(1.5e-4),   T(100),       T(1e22),     L::infinity(),   -L::infinity()};
    // Runs from the smallest subnormal, 2^-149 for float, to one power beyond the largest finite
    // value, where ldexp gives infinity.
    for (int e = L::min_exponent - L::digits; e <= L::max_exponent; ++e)
        values.push_back(std::ldexp(T(1), e));
    // At the top exponent some products overflow, such as 5e38 for float. They become infinity,
    // which has a text to compare as well.
    for (int e = L::min_exponent10; e <= L::max_exponent10; ++e)
        for (const T m : {T(1), T(5), T(9.5), T(1.25)})
            values.push_back(m * std::pow(T(10), T(e)));
    // Hundredths from -20 to 20, the kind of round decimal that settings hold.
    for (int n = -2000; n <= 2000; ++n)
        values.push_back(T(n) / 100);
    return values;
}

// Bits must be an unsigned integer of the same size as T, or bit_cast won't compile.
template <class T, class Bits> void ExpectSameTextAsStandard(size_t randomCount) {
    std::vector<T> values = EdgeValues<T>();
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937_64 random(12345);
    for (size_t i = 0; i < randomCount; ++i) {
        // Random bit patterns rather than random numbers: they spread over all exponents and both
        // signs, subnormals included. For float the cast keeps the low 32 bits.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        if (!std::isnan(value)) values.push_back(value);
    }
    size_t wrong = 0;
    // Only the first ten differences are printed, but all are counted, so a broken conversion
    // doesn't flood the log and the total below is still right.
    for (const T value : values)
        if (Standard(value) != Portable(value) && ++wrong <= 10)
            ADD_FAILURE() << "standard " << Standard(value) << ", portable " << Portable(value);
    EXPECT_EQ(wrong, 0u);
}

template <class T, class Bits> void ExpectSameReadingAsStandard(const std::string& text) {
    T standard = 7, portable = 7; // an out-of-range text must leave the value alone
    // Neither reader gets a terminated string, only the range, and both must agree on the error,
    // on how far they read and on the value.
    const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto p = engine::PortableFromChars(text.data(), text.data() + text.size(), portable);
    EXPECT_EQ(p.ec, s.ec) << '"' << text << '"';
    EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data()) << '"' << text << '"';
    // NaN is unequal even to itself, so it is only checked to be NaN on both sides. Other values
    // are compared by their bits, which tells -0 from 0.
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(portable)) << '"' << text << '"';
    else
        EXPECT_EQ(std::bit_cast<Bits>(portable), std::bit_cast<Bits>(standard)) << '"' << text << '"';
}

} // namespace

TEST(FloatChars, WritesTheStandardTextForFloats) {
    ExpectSameTextAsStandard<float, uint32_t>(100000);
}

TEST(FloatChars, WritesTheStandardTextForDoubles) {
    ExpectSameTextAsStandard<double, uint64_t>(100000);
}

TEST(FloatChars, NaNAndShortBuffers) {
    EXPECT_EQ(Portable(std::numeric_limits<float>::quiet_NaN()),
              Standard(std::numeric_limits<float>::quiet_NaN()));
    // The sign of a NaN shows in its text too.
    EXPECT_EQ(Portable(-std::numeric_limits<double>::quiet_NaN()),
              Standard(-std::numeric_limits<double>::quiet_NaN()));
    // "0.125" needs five characters. When the text doesn't fit, the result must point at the end
    // of the buffer, as with the standard function.
    char small[3];
    const auto result = engine::PortableToChars(small, small + sizeof small, 0.125f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof small);
}

TEST(FloatChars, ReadsAsTheStandardReads) {
    // Includes texts that are read in part ("1e" gives 1 and stops before the e), texts that
    // from_chars refuses ("+1", a leading space) and values at the edges of the types:
    // 3.4028235e38 is the largest float and 3.4028236e38 already rounds past it, while 7e-46 lies
    // just under half the smallest float subnormal.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1.5",
                                            "-2.25e3",
                                            ".5",
                                            "5.",
                                            "1e",
                                            "1e+",
                                            "1e-2x",
                                            "+1",
                                            " 1",
                                            "-",
                                            ".",
                                            "",
                                            "e5",
                                            "0x1p3",
                                            "inf",
                                            "-INF",
                                            "infx",
                                            "Infinity",
                                            "nan",
                                            "NaN(abc_1)",
                                            "nan(",
                                            "nan(a b)",
                                            "1e39",
                                            "-1e39",
                                            "1e-40",
                                            "1e-46",
                                            "1e-50",
                                            "1e309",
                                            "1e-320",
                                            "1e-400",
                                            "3.4028235e38",
                                            "3.4028236e38",
                                            "0.1",
                                            "00012",
                                            "1.000000000000000000000000001",
                                            "12345678901234567890123",
                                            "7e-46",
                                            "1.4e-45"};
    // Each text goes through both types, since one may overflow where the other doesn't: 1e39 is
    // too large for float but ordinary for double.
    for (const std::string& text : texts) {
        ExpectSameReadingAsStandard<float, uint32_t>(text);
        ExpectSameReadingAsStandard<double, uint64_t>(text);
    }
}

TEST(FloatChars, ReadsBackWhatItWrites) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // The generator's result type may be wider than 32 bits, so it is cast to the size that
        // bit_cast needs.
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // Infinities stay in; NaN is left out because its text needn't carry all its bits.
        if (std::isnan(value)) continue;
        const std::string text = Portable(value);
        float read = 0;
        engine::PortableFromChars(text.data(), text.data() + text.size(), read);
        // Compares bits, so a lost sign on zero would fail too.
        ASSERT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(value)) << text;
    }
}
