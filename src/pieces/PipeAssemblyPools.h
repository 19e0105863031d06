#pragma once
// Difficulty pools: each is a table of 40 weights, one per piece type, from which the generator
// draws. Fifteen station pools climb from Novice1 to Master5; nine help pools, rich in small
// pieces and special pieces, take over while a player struggles.

#include "common/EnumText.h"
#include "pieces/PipeAssemblyTypes.h"

#include <array>
#include <cstdint>
#include <span>

namespace pieces {

enum class PipeAssemblyPools : int32_t {
    Novice1,
    Novice2,
    Novice3,
    Novice4,
    Novice5,
    Medium1,
    Medium2,
    Medium3,
    Medium4,
    Medium5,
    Master1,
    Master2,
    Master3,
    Master4,
    Master5,
    NovHlp1,
    NovHlp2,
    NovHlp3,
    MedHlp1,
    MedHlp2,
    MedHlp3,
    MasHlp1,
    MasHlp2,
    MasHlp3,
    Buyable, // has no weight table; no station may use it
    MAX,
};

constexpr bool IsBetween(PipeAssemblyPools p, int lowerInclusive, int highestInclusive) {
    return static_cast<int>(p) >= lowerInclusive && static_cast<int>(p) <= highestInclusive;
}
constexpr bool IsNovice(PipeAssemblyPools p) {
    return IsBetween(p, 0, 4);
}
constexpr bool IsMedium(PipeAssemblyPools p) {
    return IsBetween(p, 5, 9);
}
constexpr bool IsMaster(PipeAssemblyPools p) {
    return IsBetween(p, 10, 14);
}
// The level 1..3 of a help pool; 0 for every other pool.
int GetHelpIndex(PipeAssemblyPools p);

// The weights of pools 0..23, indexed by PipeAssemblyTypes. Buyable and MAX have none: asking
// for them fails.
std::span<const int, PIPE_ASSEMBLY_TYPE_COUNT> GetPoolWeights(PipeAssemblyPools pool);

// The newest shape of the pool compared with the pool before it, for each player's first piece of
// a station: player 0 gets it, any other player the shape one before (the other half of a mirror
// pair). T04_Curve1 when the pool brings nothing new.
PipeAssemblyTypes GetIntroducingType(PipeAssemblyPools pool, int playerIndex);

// The pool to draw from, given the station's pool and how full (fill) and how fragmented (bad) the
// table is, both in percent: the help level rises with each pair of thresholds passed.
PipeAssemblyPools GetPoolForHelp(PipeAssemblyPools defaultPool, double tableFillAmount,
                                 double badCellsPercentage);
// The help pool of `level` (1..3) for the station's pool; the pool itself for level 0 or a pool
// without help pools.
PipeAssemblyPools GetHelpPool(PipeAssemblyPools defaultPool, int level);

} // namespace pieces

template <> struct common::EnumInfo<pieces::PipeAssemblyPools> {
    using P = pieces::PipeAssemblyPools;
    static constexpr std::array<EnumMember<P>, 26> members{{
        {P::Novice1, "Novice1"}, {P::Novice2, "Novice2"}, {P::Novice3, "Novice3"}, {P::Novice4, "Novice4"},
        {P::Novice5, "Novice5"}, {P::Medium1, "Medium1"}, {P::Medium2, "Medium2"}, {P::Medium3, "Medium3"},
        {P::Medium4, "Medium4"}, {P::Medium5, "Medium5"}, {P::Master1, "Master1"}, {P::Master2, "Master2"},
        {P::Master3, "Master3"}, {P::Master4, "Master4"}, {P::Master5, "Master5"}, {P::NovHlp1, "NovHlp1"},
        {P::NovHlp2, "NovHlp2"}, {P::NovHlp3, "NovHlp3"}, {P::MedHlp1, "MedHlp1"}, {P::MedHlp2, "MedHlp2"},
        {P::MedHlp3, "MedHlp3"}, {P::MasHlp1, "MasHlp1"}, {P::MasHlp2, "MasHlp2"}, {P::MasHlp3, "MasHlp3"},
        {P::Buyable, "Buyable"}, {P::MAX, "MAX"},
    }};
};
