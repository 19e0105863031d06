#pragma once
// Waterflow: how one of the model's water flows shows on the table. The model's step pours the
// water and ends the flow (TableModel::Step), and the table hands each step's water and the end to
// the flow that shows it; this mirrors each pipe's water onto its node and colours it: closed loops
// carry the station's water, open paths (the razor's) a flickering "lightning", and a path covering
// all marks of a multiplier bonus shows a rainbow.

#include "common/Cell.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "table/model/TableModel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pieces {
class PipeUI;
}

namespace table {

class CellBonusUI;

class Waterflow {
public:
    static constexpr float DT = 0.34f; // the lightning's blend step per frame

    std::vector<engine::Ref<pieces::PipeUI>> Path; // the table's pipes in path order

    // Shows the model's flow `id`, just started, on the pipes of its path; the model's bonus,
    // whose marks show as cellBonus, multiplied its score when the path covered them all.
    Waterflow(TableModel& model, int32_t id, std::vector<engine::Ref<pieces::PipeUI>> path,
              engine::Color color, CellBonusUI* cellBonus, const engine::AudioClip* audio);

    int32_t Id() const { return id; }
    // The model's flow: running, or as it ended.
    const TableModel::Flow& Flow() const { return ended ? *ended : *model->FindFlow(id); }
    engine::Color Color() const { return color; }
    const engine::AudioClip* AudioLoop() const { return audioLoop; }

    // A frame's water as the model poured it, and the colours of the frame.
    void ShowWater(std::span<const TableModel::WaterChange> changes, const engine::Time& time);
    // The model ended the flow: the colour goes back to the flow's own.
    void ShowEnded(const TableModel::Flow& endedFlow);

private:
    // The model's bonus while the marks this flow began with still show, or null.
    const CellBonus* ShownCellBonus() const;
    void VaryWaterflowColorIfNeeded(const engine::Time& time);
    void SetWaterColor(engine::Color value);

    TableModel* model;
    int32_t id;
    std::optional<TableModel::Flow> ended;
    engine::Color color;
    engine::Ref<CellBonusUI> cellBonus;
    const engine::AudioClip* audioLoop;
    float t = 0, targetT = 1; // the lightning's current and target blend
};

} // namespace table
