/*
 * Paints one flow's pipes frame by frame: the water amounts handed in go onto the pipes by path
 * index, then one colour is chosen for the whole path. The flow's state is read through Flow(),
 * live from the model until ShowEnded stores a copy.
 */
#include "table/Waterflow.h"

#include "common/ColorMath.h"
#include "common/CommonMath.h"
#include "pieces/PipeSettings.h"
#include "pieces/PipeUI.h"
#include "table/CellBonusUI.h"

#include <cmath>

namespace table {

namespace {
constexpr float RAINBOW_TURNS_PER_SEC = 3;
constexpr float RAINBOW_SATURATION = 0.25f;
constexpr float FLICKER_CLOSE_ENOUGH = 0.0012f;

// Frame numbers at which the lightning turns: irregular enough to look like a flicker.
bool IsLightningFrame(int64_t frame) {
    return frame % 100 == 0 || frame % 47 == 0 || frame % 23 == 0 || frame % 7 == 0 || frame % 11 == 0;
}

} // namespace

// Flow() is already called while color is initialised, so model, id and ended must stay declared
// before color, and the model must hold the flow by then.
Waterflow::Waterflow(TableModel& tableModel, int32_t flowId, std::vector<engine::Ref<pieces::PipeUI>> path,
                     engine::Color waterColor, CellBonusUI* bonus, const engine::AudioClip* audio)
    : Path(std::move(path)), model(&tableModel), id(flowId),
      color(Flow().IsLoop ? waterColor : pieces::PipeSettings::Get().WaterflowRazorColor2), cellBonus(bonus),
      audioLoop(audio) {
    SetWaterColor(color);
}

const CellBonus* Waterflow::ShownCellBonus() const {
    return cellBonus ? model->CurrentCellBonus() : nullptr;
}

void Waterflow::ShowWater(std::span<const TableModel::WaterChange> changes, const engine::Time& time) {
    for (const TableModel::WaterChange& c : changes)
        Path[static_cast<size_t>(c.index)]->SetWaterFillAmount(c.amount, c.entry);
    if (const CellBonus* bonus = ShownCellBonus()) cellBonus->VaryColorIfNeeded(*bonus);
    VaryWaterflowColorIfNeeded(time);
}

void Waterflow::ShowEnded(const TableModel::Flow& endedFlow) {
    SetWaterColor(color);
    // From here Flow() answers from this copy and no longer needs the model to find the id.
    ended = endedFlow;
}

void Waterflow::VaryWaterflowColorIfNeeded(const engine::Time& time) {
    const TableModel::Flow& flow = Flow();
    const CellBonus* bonus = ShownCellBonus();
    if (bonus && bonus->AreAllCellsCovered() && flow.IsLoop && flow.ScoreMultiplier >= 2) {
        // Only the fraction of the turns is the hue: at 2.1 s, 6.3 turns give 0.3.
        const double turns = time.time * RAINBOW_TURNS_PER_SEC;
        SetWaterColor(
            common::ColorFromHSV(static_cast<float>(turns - std::floor(turns)), RAINBOW_SATURATION, 1));
        return;
    }
    if (flow.IsLoop) return;
    // A turning frame reverses the blend even midway; undisturbed, t runs 0, 0.34, 0.68 and,
    // clamped, 1, then the colour rests until the next turn.
    if (IsLightningFrame(time.frameCount)) targetT = targetT < 0.01f ? 1.0f : 0.0f;
    if (std::abs(t - targetT) < FLICKER_CLOSE_ENOUGH) return;
    t = common::CommonMath::Clamp01(t + (t < targetT ? DT : -DT));
    const pieces::PipeSettings& settings = pieces::PipeSettings::Get();
    SetWaterColor(common::LerpColor(settings.WaterflowRazorColor1, settings.WaterflowRazorColor2, t));
}

void Waterflow::SetWaterColor(engine::Color value) {
    for (const engine::Ref<pieces::PipeUI>& pipe : Path)
        if (pieces::PipeUI* p = pipe.Get()) p->SetWaterColor(value);
}

} // namespace table
