/*
 * Gives the drawing code one shared place for the pictures and colours of pipe cells. Awake
 * registers the component in The and OnDestroy takes it out again, so Get succeeds only between
 * the two.
 */
#include "pieces/PipeSettings.h"

#include "common/ColorX.h"

#include <stdexcept>

namespace pieces {

namespace {
// The getters return references, so the empty answer must be an object that outlives the call.
const std::string NONE;
} // namespace

PipeSettings::PipeSettings()
    : CellBonusColorCovered1(common::ColorX("00FF1A", 0.5f)),
      CellBonusColorCovered2(common::ColorX("81FF89")), CellBonusColorMissed1(common::ColorX("FF0000", 0.7f)),
      CellBonusColorMissed2(common::ColorX("FFFFFF", 0.7f)) {}

PipeSettings& PipeSettings::Get() {
    if (PipeSettings* settings = The.Get()) return *settings;
    throw std::logic_error("PipeSettings: the scene has none, but pipe cells need its pictures and colours.");
}

void PipeSettings::Awake() {
    // Throws before The is overwritten, so the first settings object stays registered.
    if (The) throw std::runtime_error("ERROR-4579");
    The = this;
}

void PipeSettings::OnDestroy() {
    // An object that Awake refused must not unregister the one in use.
    if (The == this) The = nullptr;
}

const std::string& PipeSettings::GetSprite(PipeTypes pipeType) const {
    switch (pipeType) {
    case PipeTypes::Vertical:
        return PipeVertical;
    case PipeTypes::UpLeft:
        return PipeUpLeft;
    case PipeTypes::DownLeft:
        return PipeDownLeft;
    case PipeTypes::UpRight:
        return PipeUpRight;
    case PipeTypes::DownRight:
        return PipeDownRight;
    case PipeTypes::Horizontal:
        return PipeHorizontal;
    case PipeTypes::Razor:
        return Razor;
    case PipeTypes::Recycler:
        return Recycler;
    case PipeTypes::Brick:
        return Brick;
    case PipeTypes::Bomb:
        return Bomb;
    default:
        return NONE;
    }
}

// Only the six pipe kinds have a water picture; the razor, recycler, brick and bomb get the empty
// name here, though GetSprite has a picture for them.
const std::string& PipeSettings::GetWaterSprite(PipeTypes pipeType) const {
    switch (pipeType) {
    case PipeTypes::Vertical:
        return WaterVertical;
    case PipeTypes::UpLeft:
        return WaterUpLeft;
    case PipeTypes::DownLeft:
        return WaterDownLeft;
    case PipeTypes::UpRight:
        return WaterUpRight;
    case PipeTypes::DownRight:
        return WaterDownRight;
    case PipeTypes::Horizontal:
        return WaterHorizontal;
    default:
        return NONE;
    }
}

} // namespace pieces
