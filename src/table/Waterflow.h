#pragma once
// Waterflow: how one of the model's water flows shows on the table. The model pours the water
// (TableModel::StepFlow); this mirrors each pipe's water onto its node and colours it: closed loops
// carry the station's water, open paths (the razor's) a flickering "lightning", and a path covering
// all marks of a multiplier bonus shows a rainbow. When every pipe is full the flow leaves the
// model and hands itself to the table's end step, one frame later.

#include "common/Cell.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "table/model/TableModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pieces {
class PipeUI;
}

namespace table {

class CellBonusUI;

class Waterflow {
public:
    using EndedAction = std::function<void(Waterflow&)>;

    static constexpr float DT = 0.34f; // the lightning's blend step per frame

    std::vector<engine::Ref<pieces::PipeUI>> Path; // the table's pipes in path order

    // Shows the model's flow `id`, just started, on the pipes of its path; the model's bonus,
    // whose marks show as cellBonus, multiplied its score when the path covered them all.
    Waterflow(TableModel& model, int32_t id, std::vector<engine::Ref<pieces::PipeUI>> path,
              engine::Color color, CellBonusUI* cellBonus, const engine::AudioClip* audio,
              EndedAction actionEnded);

    // The model's flow: running, or as it ended.
    const TableModel::Flow& Flow() const { return ended ? *ended : *model->FindFlow(id); }
    engine::Color Color() const { return color; }
    const engine::AudioClip* AudioLoop() const { return audioLoop; }

    // One frame: both ends pour, the colours vary; once complete, the colour goes back to the
    // flow's own, the flow leaves the model and the end action runs (which may take the flow off
    // the table's list).
    void Refresh(const engine::Time& time);

private:
    // The model's bonus while the marks this flow began with still show, or null.
    const CellBonus* ShownCellBonus() const;
    void VaryWaterflowColorIfNeeded(const engine::Time& time);
    void SetWaterColor(engine::Color value);

    TableModel* model;
    int32_t id;
    std::optional<TableModel::Flow> ended;
    std::vector<TableModel::WaterChange> changes; // of the frame, reused
    engine::Color color;
    engine::Ref<CellBonusUI> cellBonus;
    EndedAction actionEnded;
    const engine::AudioClip* audioLoop;
    float t = 0, targetT = 1; // the lightning's current and target blend
};

} // namespace table
