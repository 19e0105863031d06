#pragma once
// StationParameters: the record of one level of the game, as the station list holds it. The
// table, the pieces and the effects read it; the map's station button holds one.

#include "common/Cell.h"
#include "common/EnumText.h"
#include "engine/core/Math.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeAssemblyPools.h"

#include <array>
#include <cstdint>
#include <string>

namespace pieces {

// Which schedule of life and multiplier cell bonuses the table runs.
enum class CellBonusQueues : int32_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4 };

// The level parameters of a station, as the station list holds them.
struct StationParameters {
    int ID = 0; // 1..N in map order; station 1 is the tutorial
    PipeAssemblyPools PipeAssemblyPool = PipeAssemblyPools::Novice1;
    common::Cell PictureSize;
    int BrickCount = 0;
    float MaxTimeLeftSec = 0;
    int CoinCount = 3;
    CellBonusQueues CellBonusQueue = CellBonusQueues::None;
    bool IsMiniShopOpen = false;
    std::string Picture;         // art asset of the hidden picture
    std::string ThumbnailSprite; // art asset on the map button
    engine::Color RailColor{0, 1, 0.5f, 1};
    engine::Color BrickColor = PieceColors{}.BrickColor;
    engine::Color PipeColor = PieceColors{}.PipeColor;
    engine::Color WaterColor = PieceColors{}.WaterColor;
    std::string FloorSprite;
    engine::Color FloorColor = engine::Color::White();
    // A completed game earns a star, a second one from TwoStarScore points and a third from
    // ThreeStarScore: the same rule for every player (assets/stations.md says how they were set).
    int32_t TwoStarScore = 0, ThreeStarScore = 0;

    // The colours the station's pieces are drawn in.
    PieceColors Colors() const { return {PipeColor, BrickColor, WaterColor}; }
    // The stars of a game completed with `score` points: 1..3.
    int StarsFor(int32_t score) const { return 1 + (score >= TwoStarScore) + (score >= ThreeStarScore); }
};

} // namespace pieces

template <> struct common::EnumInfo<pieces::CellBonusQueues> {
    using Q = pieces::CellBonusQueues;
    static constexpr std::array<EnumMember<Q>, 5> members{{{Q::None, "None"},
                                                           {Q::Level1, "Level1"},
                                                           {Q::Level2, "Level2"},
                                                           {Q::Level3, "Level3"},
                                                           {Q::Level4, "Level4"}}};
};
