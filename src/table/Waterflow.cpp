#include "table/Waterflow.h"

#include "common/ColorMath.h"
#include "common/CommonMath.h"
#include "pieces/PipeSettings.h"
#include "pieces/PipeUI.h"
#include "table/CellBonusUI.h"

#include <cmath>

namespace table {

using common::Cell;

// Pipes per second: 2 at the start, 4 after 12 pipes of water, 7 after 22, 11 from 30 on.
const common::FunctionFloat Waterflow::funcUsedWaterToSpeed{0, 2, 12, 4, 22, 7, 30, 11};

namespace {
constexpr float FULL = 0.999f;
constexpr float RAINBOW_TURNS_PER_SEC = 3;
constexpr float RAINBOW_SATURATION = 0.25f;
constexpr float FLICKER_CLOSE_ENOUGH = 0.0012f;

// Frame numbers at which the lightning turns: irregular enough to look like a flicker.
bool IsLightningFrame(int64_t frame) {
    return frame % 100 == 0 || frame % 47 == 0 || frame % 23 == 0 || frame % 7 == 0 || frame % 11 == 0;
}
} // namespace

Waterflow::Waterflow(std::vector<engine::Ref<pieces::PipeUI>> path, std::optional<Cell> before,
                     std::optional<Cell> after, int startIndex, bool isLoop, int playerIndex,
                     engine::Color waterColor, CellBonusUI* bonus, const engine::AudioClip* audio,
                     EndedAction whenEnded)
    : Path(std::move(path)), HeadIndex(startIndex), TailIndex(startIndex), IsLoop(isLoop),
      PlayerIndex(playerIndex), WaterLeftInt(static_cast<int32_t>(Path.size()) + 1),
      color(isLoop ? waterColor : pieces::PipeSettings::Get().WaterflowRazorColor2), cellBeforePath(before),
      cellAfterPath(after), cellBonus(bonus), actionEnded(std::move(whenEnded)), audioLoop(audio) {
    SetWaterColor(color);
    if (bonus) {
        bonus->RefreshCoveredCells(Path);
        if (bonus->AreAllCellsCovered()) ScoreMultiplier = bonus->ScoreMultiplier();
    }
}

void Waterflow::Refresh(const engine::Time& time) {
    if (WaterLeftInt != 0) {
        RefreshWaterFlowEnd(HeadIndex, +1, time.deltaTime);
        RefreshWaterFlowEnd(TailIndex, -1, time.deltaTime);
        if (cellBonus) cellBonus->VaryColorIfNeeded();
        VaryWaterflowColorIfNeeded(time);
        return;
    }
    SetWaterColor(color);
    actionEnded(*this);
}

int32_t Waterflow::GetScore() const {
    const int32_t length = static_cast<int32_t>(Path.size());
    return length * (IsLoop ? length : -10) * ScoreMultiplier;
}

void Waterflow::RefreshWaterFlowEnd(int32_t& index, int delta, float deltaTime) {
    float budget = deltaTime * funcUsedWaterToSpeed.Get(UsedWater);
    if (budget <= 0) return;
    const int length = static_cast<int>(Path.size());
    while (WaterLeftInt > 0 && index >= 0 && index < length) {
        pieces::PipeUI& pipe = *Path[static_cast<size_t>(index)];
        const float fill = pipe.GetWaterFillAmount();
        if (fill > FULL) {
            --WaterLeftInt;
            index += delta;
            if (IsLoop) index = (index + length) % length;
            continue;
        }
        float amount = std::min(budget, 1 - fill);
        if (amount < 0) amount = 0;
        UsedWater += amount;
        const std::optional<Cell> from = CellWaterComesFrom(index, delta);
        pipe.SetWaterFillAmount(fill + amount, from ? pipe.Cell() - *from : Cell{0, 0});
        budget -= amount;
        if (budget <= 0) return;
    }
}

std::optional<Cell> Waterflow::CellWaterComesFrom(int index, int delta) const {
    const int length = static_cast<int>(Path.size());
    if (length == 1) return Path.front()->Cell();
    if (IsLoop) return Path[static_cast<size_t>((index + length - delta) % length)]->Cell();
    if (delta > 0 && index == 0) return cellBeforePath;
    if (delta < 0 && index == length - 1) return cellAfterPath;
    return Path[static_cast<size_t>(index - delta)]->Cell();
}

void Waterflow::VaryWaterflowColorIfNeeded(const engine::Time& time) {
    if (cellBonus && cellBonus->AreAllCellsCovered() && IsLoop && ScoreMultiplier >= 2) {
        const double turns = time.time * RAINBOW_TURNS_PER_SEC;
        SetWaterColor(
            common::ColorFromHSV(static_cast<float>(turns - std::floor(turns)), RAINBOW_SATURATION, 1));
        return;
    }
    if (IsLoop) return;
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
