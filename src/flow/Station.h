#pragma once
// Station: one level of the game, both the record of its parameters (read by the table, the
// pieces and the effects) and its button on the map. It includes no window.

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "common/EnumText.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeAssemblyPools.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Image;
class Label;
} // namespace engine

namespace flow {

// Which schedule of life and multiplier cell bonuses the table runs.
enum class CellBonusQueues : int32_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4 };

// The level parameters of a station, as the station list holds them.
struct StationParameters {
    int ID = 0; // 1..N in map order; station 1 is the tutorial
    pieces::PipeAssemblyPools PipeAssemblyPool = pieces::PipeAssemblyPools::Novice1;
    common::Cell PictureSize;
    int BrickCount = 0;
    float MaxTimeLeftSec = 0;
    int CoinCount = 3;
    CellBonusQueues CellBonusQueue = CellBonusQueues::None;
    bool IsMiniShopOpen = false;
    std::string Picture;         // art asset of the hidden picture
    std::string ThumbnailSprite; // art asset on the map button
    engine::Color RailColor{0, 1, 0.5f, 1};
    engine::Color BrickColor = pieces::PieceColors{}.BrickColor;
    engine::Color PipeColor = pieces::PieceColors{}.PipeColor;
    engine::Color WaterColor = pieces::PieceColors{}.WaterColor;
    std::string FloorSprite;
    engine::Color FloorColor = engine::Color::White();

    // The colours the station's pieces are drawn in.
    pieces::PieceColors Colors() const { return {PipeColor, BrickColor, WaterColor}; }
};

class Station : public common::CommonComponent,
                public StationParameters,
                public engine::IPointerDownHandler,
                public engine::IPointerClickHandler {
public:
    int CalculatedDifficulty = 0; // derived; names the node, nothing else reads it

    // ---- Map-button parts (set when the map is built) ------------------------------------------
    engine::Ref<engine::Image> Glow;
    engine::Ref<engine::Image> FrontImage;
    engine::Ref<engine::Label> Text;
    engine::Ref<engine::Image> Frame;

    engine::Event<Station&> OnClicked;

    bool IsCompleted() const { return isCompleted; }
    void SetIsCompleted(bool value);

    // Brings the button's look up to date with IsCompleted and the player's progress (the
    // settings' StationID), rates the difficulty and renames the node.
    void Refresh();

    // The difficulty rating in single precision, truncated; the largest int when the time is 0.
    int ComputeDifficulty() const;

    // The sign shown on stations that cannot be started yet (drawn by a sprite glyph).
    static constexpr const char* LOCKED_SIGN = "\xC7\x95"; // U+01D5

    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerClick(const engine::PointerEvent&) override { OnClicked.Invoke(*this); }

protected:
    void Awake() override;

private:
    bool IsNextToPlay() const;
    void RefreshText();

    bool isCompleted = false;
};

} // namespace flow

template <> struct common::EnumInfo<flow::CellBonusQueues> {
    using Q = flow::CellBonusQueues;
    static constexpr std::array<EnumMember<Q>, 5> members{{{Q::None, "None"},
                                                           {Q::Level1, "Level1"},
                                                           {Q::Level2, "Level2"},
                                                           {Q::Level3, "Level3"},
                                                           {Q::Level4, "Level4"}}};
};
