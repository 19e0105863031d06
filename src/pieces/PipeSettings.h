#pragma once
// PipeSettings: the one scene object that holds the pictures and colours of every cell kind, and a
// few colours that the water flow, the cell bonuses and the score read. It registers itself as
// `The` when it is made; a second one fails with "ERROR-4579".
//
// Pictures are asset names ("art/PipeVertical.svg"); empty means none, and a cell without a
// picture is simply not drawn. The defaults are the constructor's; the scene may store others.

#include "common/CommonComponent.h"
#include "engine/core/Math.h"
#include "pieces/PipeTypes.h"

#include <string>

namespace pieces {

class PipeSettings : public common::CommonComponent {
public:
    // The scene's settings; empty when there is none (or it was destroyed).
    static inline engine::Ref<PipeSettings> The;
    // The scene's settings, for code that cannot go on without them: throws when there are none.
    static PipeSettings& Get();

    engine::Color OverwriterColor{1, 0, 0, 1};
    std::string OverwriterMark; // over a corner of an overwriter cell until it is put
    std::string Axis;
    engine::Color AxisColor = engine::Color::White();
    float AxisScale = 0.6f; // the axis marker's size as a share of the cell size
    std::string Razor;
    // Electric violet, opaque: a dark bolt stands out from every light floor (3 : 1 at least).
    engine::Color RazorColor{0.4f, 0.08f, 0.8f, 1};
    std::string Recycler;
    engine::Color RecyclerColor{1, 0.82f, 0, 0.7f};
    std::string Bomb;
    engine::Color BombColor = engine::Color::White();
    std::string Brick;
    std::string PipeHorizontal, PipeVertical, PipeDownRight, PipeDownLeft, PipeUpLeft, PipeUpRight;
    std::string WaterHorizontal, WaterVertical, WaterDownRight, WaterDownLeft, WaterUpLeft, WaterUpRight;
    std::string BonusCoin;
    engine::Color WaterflowMultiplierColor = engine::Color::White();
    engine::Color WaterflowRazorColor1{1, 0.6f, 1, 1};
    engine::Color WaterflowRazorColor2{1, 0.95f, 0.95f, 1};
    engine::Color CellBonusColorNormal{1, 1, 1, 0.5f};
    engine::Color CellBonusColorCovered1;
    engine::Color CellBonusColorCovered2;
    engine::Color CellBonusColorMissed1;
    engine::Color CellBonusColorMissed2;
    engine::Color ScorePositiveColor = engine::Color::White();
    engine::Color ScoreNegativeColor{1, 0.7f, 0.7f, 1};

    PipeSettings();

    // The main picture of a kind: one for each pipe and special kind, none (empty) otherwise.
    const std::string& GetSprite(PipeTypes pipeType) const;
    // The water picture of a pipe kind; none for everything else.
    const std::string& GetWaterSprite(PipeTypes pipeType) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace pieces
