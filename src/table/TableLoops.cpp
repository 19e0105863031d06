// TableUI: starting water. A put that closes a cycle of at least four pipes (the model finds it)
// starts a water flow on it; the razor forces one on any path.

#include "table/TableUI.h"

#include "audio/SoundManager.h"

#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeUI;

bool TableUI::TryCreatingWaterflow(std::span<PipeUI* const> lastPutAssemblyPipes, int playerIndex,
                                   bool force) {
    if (lastPutAssemblyPipes.empty() || !lastPutAssemblyPipes.front()) throw std::runtime_error("ERROR-2734");
    if (!model.FindFlowStart(lastPutAssemblyPipes.front()->Cell(), force, flowStart)) return false;
    std::vector<engine::Ref<PipeUI>> pipes;
    pipes.reserve(flowStart.path.size());
    for (const Cell c : flowStart.path)
        pipes.emplace_back(pipeArray[c]);

    const engine::AudioClip* loopAudio = force ? RazorLoopAudio : WaterflowLoopAudio;
    if (audio::SoundManager::The && loopAudio) audio::SoundManager::The->PlayDedicated(loopAudio, 1, true);
    for (PipeUI* pipe : lastPutAssemblyPipes) {
        model.FillWithWater(pipe->Cell());
        pipe->SetWaterFillAmountToOne();
    }
    waterflowList.push_back(std::make_unique<Waterflow>(model, std::move(pipes), flowStart.startIndex,
                                                        flowStart.isLoop, playerIndex, station.WaterColor,
                                                        currentCellBonus.Get(), loopAudio));
    return true;
}

} // namespace table
