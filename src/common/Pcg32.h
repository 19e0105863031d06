#pragma once
// PCG32 (XSH RR, 64-bit state, 32-bit output): small, fast and fully defined by its integer
// arithmetic, so a seed gives the same game on every platform and compiler. Replays and tests rely
// on that, which is why the game never draws through the standard library's distributions.

#include <cstdint>

namespace common {

class Pcg32 {
public:
    // The stream constant is fixed: one seed number is all a replay needs to store.
    static constexpr std::uint64_t DEFAULT_STREAM = 54;

    constexpr explicit Pcg32(std::uint64_t seed, std::uint64_t stream = DEFAULT_STREAM) {
        state = 0;
        increment = (stream << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }

    constexpr std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * MULTIPLIER + increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // Uniform in 0..bound-1 without modulo bias (Lemire's multiply-and-reject); bound >= 1.
    constexpr std::uint32_t NextBelow(std::uint32_t bound) {
        std::uint64_t product = std::uint64_t{Next()} * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = std::uint64_t{Next()} * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32u);
    }

    // Uniform in 0..bound-1 for bounds past 32 bits: a masked 64-bit draw, rejected while too big.
    constexpr std::uint64_t NextBelow64(std::uint64_t bound) {
        if (bound <= UINT32_MAX) return NextBelow(static_cast<std::uint32_t>(bound));
        std::uint64_t mask = bound - 1;
        for (unsigned shift = 1; shift < 64; shift <<= 1u)
            mask |= mask >> shift;
        for (;;) {
            const std::uint64_t high = Next();
            const std::uint64_t value = ((high << 32u) | Next()) & mask;
            if (value < bound) return value;
        }
    }

    // The generator's whole state, for a saved game: FromState(State(), Increment()) draws on
    // exactly as this one would.
    constexpr std::uint64_t State() const { return state; }
    constexpr std::uint64_t Increment() const { return increment; }
    static constexpr Pcg32 FromState(std::uint64_t state, std::uint64_t increment) {
        Pcg32 rnd(0);
        rnd.state = state;
        rnd.increment = increment | 1u; // the increment of a full-period generator is odd
        return rnd;
    }
    friend constexpr bool operator==(const Pcg32&, const Pcg32&) = default;

private:
    static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};

} // namespace common
