// TableUI: starting water. A put that closes a cycle of at least four pipes (the model finds it)
// starts a water flow on it; the razor forces one on any path.

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "common/ListPool.h"

#include <algorithm>
#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeUI;

bool TableUI::TryCreatingWaterflow(std::span<PipeUI* const> lastPutAssemblyPipes, int playerIndex,
                                   bool force) {
    if (lastPutAssemblyPipes.empty() || !lastPutAssemblyPipes.front()) throw std::runtime_error("ERROR-2734");
    const Cell first = lastPutAssemblyPipes.front()->Cell();
    common::PooledList<Cell> path;
    bool isLoop = false;
    model.DiscoverContinuousPipePath(first, *path, isLoop);
    if (path->empty() || (!isLoop && !force)) return false;
    // A path that reaches the cells of a flow still running starts no flow of its own, or the
    // flow that ends second would find its pipes gone.
    if (model.IsAnyLocked(*path)) return false;

    std::vector<engine::Ref<PipeUI>> pipes;
    pipes.reserve(path->size());
    for (const Cell c : *path)
        pipes.emplace_back(pipeArray[c]);
    const int startIndex = static_cast<int>(std::find(path->begin(), path->end(), first) - path->begin());

    const engine::AudioClip* loopAudio = force ? RazorLoopAudio : WaterflowLoopAudio;
    if (audio::SoundManager::The && loopAudio) audio::SoundManager::The->PlayDedicated(loopAudio, 1, true);
    for (PipeUI* pipe : lastPutAssemblyPipes) {
        model.FillWithWater(pipe->Cell());
        pipe->SetWaterFillAmountToOne();
    }
    waterflowList.push_back(std::make_unique<Waterflow>(
        model, std::move(pipes), startIndex, isLoop, playerIndex, station.WaterColor, currentCellBonus.Get(),
        loopAudio, [this](Waterflow& flow) { WaterFlow_Ended(flow); }));
    return true;
}

} // namespace table
