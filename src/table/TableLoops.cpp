// TableUI: starting water. A put that closes a cycle of at least four pipes starts a water flow
// on it, the razor one on any path (the model starts them); the table shows it.

#include "table/TableUI.h"

#include "audio/SoundManager.h"

namespace table {

using common::Cell;
using pieces::PipeUI;

void TableUI::ShowWaterflow(const TableModel::PutOutcome& outcome, bool force) {
    const TableModel::Flow& flow = *model.FindFlow(outcome.flowId);
    std::vector<engine::Ref<PipeUI>> pipes;
    pipes.reserve(flow.Path.size());
    for (const Cell c : flow.Path)
        pipes.emplace_back(pipeArray[c]);

    const engine::AudioClip* loopAudio = force ? RazorLoopAudio : WaterflowLoopAudio;
    if (audio::SoundManager::The && loopAudio) audio::SoundManager::The->PlayDedicated(loopAudio, 1, true);
    for (const Cell c : outcome.cells)
        pipeArray[c]->SetWaterFillAmountToOne();
    waterflowList.push_back(std::make_unique<Waterflow>(
        model, outcome.flowId, std::move(pipes), station.WaterColor, currentCellBonus.Get(), loopAudio));
}

} // namespace table
