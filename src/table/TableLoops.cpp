// TableUI: pipe paths and loops. Two neighbouring pipes connect when each opens towards the other;
// since every pipe has two openings, connected pipes form simple chains and cycles. A put that
// closes a cycle of at least four pipes starts a water flow on it.

#include "table/TableUI.h"

#include "audio/SoundManager.h"
#include "common/ListPool.h"

#include <algorithm>
#include <stdexcept>

namespace table {

using common::Cell;
using pieces::PipeTypes;
using pieces::PipeUI;

namespace {
// The directions in the order every search tries them, each with the opening it needs on the
// cell and the one its neighbour needs.
struct Direction {
    PipeTypes flag, opposite;
    Cell step;
};
constexpr Direction DIRECTIONS[] = {
    {PipeTypes::Up, PipeTypes::Down, {0, 1}},
    {PipeTypes::Down, PipeTypes::Up, {0, -1}},
    {PipeTypes::Right, PipeTypes::Left, {1, 0}},
    {PipeTypes::Left, PipeTypes::Right, {-1, 0}},
};

const Direction* DirectionOf(PipeTypes flag) {
    for (const Direction& d : DIRECTIONS)
        if (d.flag == flag) return &d;
    return nullptr;
}
} // namespace

bool TableUI::GetCellIfExists(Cell cell, PipeTypes flag, std::optional<Cell> except,
                              std::optional<Cell>& result) const {
    const Direction* d = DirectionOf(flag);
    if (!d) return false;
    const Cell n = cell + d->step;
    if (except == n || !IsWithinTable(n)) return false;
    result = n;
    return true;
}

bool TableUI::GetCellIfHasFlag(Cell cell, PipeTypes flag, std::optional<Cell> except,
                               std::optional<Cell>& result) const {
    std::optional<Cell> n;
    if (!GetCellIfExists(cell, flag, except, n)) return false;
    const PipeUI* neighbour = pipeArray[*n].Get();
    if (!neighbour || !pieces::HasFlag(neighbour->Type(), DirectionOf(flag)->opposite)) return false;
    result = n;
    return true;
}

std::optional<Cell> TableUI::FirstNeighbourThroughOpenings(Cell cell, std::optional<Cell> except,
                                                           NeighbourTest test) const {
    const PipeUI* pipe = pipeArray[cell].Get();
    if (!pipe) return std::nullopt;
    std::optional<Cell> result;
    for (const Direction& d : DIRECTIONS)
        if (pieces::HasFlag(pipe->Type(), d.flag) && (this->*test)(cell, d.flag, except, result))
            return result;
    return std::nullopt;
}

std::optional<Cell> TableUI::GetWaterNextCell(Cell cell, std::optional<Cell> except) const {
    return FirstNeighbourThroughOpenings(cell, except, &TableUI::GetCellIfHasFlag);
}

std::optional<Cell> TableUI::GetAnAccessibleCellsFrom(Cell cell, std::optional<Cell> except) const {
    return FirstNeighbourThroughOpenings(cell, except, &TableUI::GetCellIfExists);
}

void TableUI::DiscoverContinuousPipePath(Cell startpos, std::vector<Cell>& path, bool& isLoop) const {
    path.clear();
    isLoop = false;
    const PipeUI* first = IsWithinTable(startpos) ? pipeArray[startpos].Get() : nullptr;
    if (!first || first->Type() == PipeTypes::Brick) return;
    const std::optional<Cell> g = GetWaterNextCell(startpos, std::nullopt);
    if (!g) {
        path.push_back(startpos);
        return;
    }
    // A safety bound: with two-opening pipes every walk ends long before.
    const int limit = 2 * width * height;

    // Away from the start through its first connection, to an end or round the cycle.
    std::optional<Cell> prev = startpos, next;
    Cell cur = *g;
    for (int i = 0; i < limit; ++i) {
        next = GetWaterNextCell(cur, prev);
        if (!next || *next == startpos) break;
        prev = cur;
        cur = *next;
    }

    Cell start = startpos;
    if (!next) {
        start = cur;
        prev.reset();
    } else {
        path.push_back(startpos);
        prev = startpos;
        cur = *g;
    }
    for (int i = 0; i < limit; ++i) {
        path.push_back(cur);
        next = GetWaterNextCell(cur, prev);
        if (!next || *next == start) break;
        prev = cur;
        cur = *next;
    }
    isLoop = next && *next == start && path.size() >= 4;
}

bool TableUI::IsAnyLocked(std::span<const Cell> cells) const {
    return std::any_of(cells.begin(), cells.end(), [this](Cell c) { return lockArray[c]; });
}

bool TableUI::TryCreatingWaterflow(std::span<PipeUI* const> lastPutAssemblyPipes, int playerIndex,
                                   bool force) {
    if (lastPutAssemblyPipes.empty() || !lastPutAssemblyPipes.front()) throw std::runtime_error("ERROR-2734");
    const Cell first = lastPutAssemblyPipes.front()->Cell();
    common::PooledList<Cell> path;
    bool isLoop = false;
    DiscoverContinuousPipePath(first, *path, isLoop);
    if (path->empty() || (!isLoop && !force)) return false;
    // A path that reaches the cells of a flow still running starts no flow of its own, or the
    // flow that ends second would find its pipes gone.
    if (IsAnyLocked(*path)) return false;

    std::vector<engine::Ref<PipeUI>> pipes;
    pipes.reserve(path->size());
    for (const Cell c : *path)
        pipes.emplace_back(pipeArray[c]);
    const int startIndex = static_cast<int>(std::find(path->begin(), path->end(), first) - path->begin());

    std::optional<Cell> cellBefore, cellAfter;
    if (!isLoop) {
        if (path->size() == 1) {
            cellBefore = GetAnAccessibleCellsFrom(first, std::nullopt);
            cellAfter = cellBefore;
        } else {
            cellBefore = GetAnAccessibleCellsFrom(path->front(), (*path)[1]);
            cellAfter = GetAnAccessibleCellsFrom(path->back(), (*path)[path->size() - 2]);
        }
    }

    const engine::AudioClip* loopAudio = force ? RazorLoopAudio : WaterflowLoopAudio;
    if (audio::SoundManager::The && loopAudio) audio::SoundManager::The->PlayDedicated(loopAudio, 1, true);
    for (PipeUI* pipe : lastPutAssemblyPipes)
        pipe->SetWaterFillAmountToOne();
    for (const Cell c : *path)
        lockArray[c] = true;

    waterflowList.push_back(std::make_unique<Waterflow>(
        std::move(pipes), cellBefore, cellAfter, startIndex, isLoop, playerIndex, station.WaterColor,
        currentCellBonus.Get(), loopAudio, [this](Waterflow& flow) { WaterFlow_Ended(flow); }));
    return true;
}

} // namespace table
