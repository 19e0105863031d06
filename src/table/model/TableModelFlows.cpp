// TableModel: water flows. Each end of a flow pours its budget of the frame (the speed by the
// water used so far, times the frame's seconds) into the pipe it has reached, moving on to the
// next pipe once one is full. Closed loops carry the station's water; open paths, started by the
// razor, carry lightning and cost points.

#include "table/model/TableModel.h"

#include <algorithm>
#include <stdexcept>

namespace table {

using common::Cell;

// Pipes per second: 2 at the start, 4 after 12 pipes of water, 7 after 22, 11 from 30 on.
const common::FunctionFloat TableModel::FuncUsedWaterToSpeed{0, 2, 12, 4, 22, 7, 30, 11};

namespace {
// A cell counts as full slightly below 1, so rounding in the repeated float additions cannot hold
// up the flow.
constexpr float FULL = 0.999f;
} // namespace

// A loop earns the square of its length, an open path loses 10 a cell. A loop of 12 with
// multiplier 5 gives 720; an open path of 6 with multiplier 1 gives -60.
int32_t TableModel::Flow::GetScore() const {
    const int32_t length = static_cast<int32_t>(Path.size());
    return length * (IsLoop ? length : -10) * ScoreMultiplier;
}

// The pointer refers to the entry in flows itself, so it must not be kept once EndFlow has taken
// that flow out.
const TableModel::Flow* TableModel::FindFlow(int32_t id) const {
    const auto found = std::find_if(flows.begin(), flows.end(), [id](const Flow& f) { return f.Id == id; });
    return found == flows.end() ? nullptr : &*found;
}

TableModel::Flow* TableModel::RunningFlow(int32_t id) {
    return const_cast<Flow*>(std::as_const(*this).FindFlow(id));
}

int32_t TableModel::StartFlow(std::vector<Cell> path, int startIndex, bool isLoop, int playerIndex,
                              int32_t scoreMultiplier) {
    Flow flow;
    flow.Id = nextFlowId++;
    if (!isLoop) {
        const PathEnds ends = GetCellsBeyondEnds(path);
        flow.CellBeforePath = ends.before;
        flow.CellAfterPath = ends.after;
    }
    // The cells stay locked until EndFlow. This has to run before path is moved from.
    for (const Cell c : path)
        locks[c] = true;
    flow.Path = std::move(path);
    flow.HeadIndex = flow.TailIndex = startIndex;
    flow.IsLoop = isLoop;
    flow.ScoreMultiplier = scoreMultiplier;
    flow.PlayerIndex = playerIndex;
    // Both ends begin on the start cell and each counts it as full, hence the extra one. On an
    // open path of 5 started at index 2, the head passes 2, 3, 4 and the tail 2, 1, 0: six in all.
    flow.WaterLeftInt = static_cast<int32_t>(flow.Path.size()) + 1;
    flows.push_back(std::move(flow));
    return flows.back().Id;
}

// Each end gets a full budget of its own. The head pours first, so the tail's speed already
// includes the head's water.
void TableModel::StepFlow(int32_t id, float seconds, std::vector<WaterChange>& changes) {
    Flow* flow = RunningFlow(id);
    if (!flow || flow->IsFull()) return;
    PourEnd(*flow, flow->HeadIndex, +1, seconds, changes);
    PourEnd(*flow, flow->TailIndex, -1, seconds, changes);
}

TableModel::Flow TableModel::EndFlow(int32_t id) {
    const auto found = std::find_if(flows.begin(), flows.end(), [id](const Flow& f) { return f.Id == id; });
    if (found == flows.end()) throw std::runtime_error("ERROR-3440");
    Flow ended = std::move(*found);
    flows.erase(found);
    for (const Cell c : ended.Path)
        locks[c] = false;
    return ended;
}

void TableModel::PourEnd(Flow& flow, int32_t& index, int delta, float seconds,
                         std::vector<WaterChange>& changes) {
    // The speed is read once, so it does not rise within a single call.
    float budget = seconds * FuncUsedWaterToSpeed.Get(flow.UsedWater);
    if (budget <= 0) return;
    const int length = static_cast<int>(flow.Path.size());
    // On an open path an end that runs off the path stops here, while the other end carries on.
    while (flow.WaterLeftInt > 0 && index >= 0 && index < length) {
        const Cell cell = flow.Path[static_cast<size_t>(index)];
        const float fill = water[cell];
        // A full cell is passed without using budget. With budget 1 and a cell at 0.4, 0.6 goes
        // in, the index moves on, and the next empty cell gets 0.4.
        if (fill > FULL) {
            --flow.WaterLeftInt;
            index += delta;
            if (flow.IsLoop) index = (index + length) % length;
            continue;
        }
        float amount = std::min(budget, 1 - fill);
        if (amount < 0) amount = 0;
        flow.UsedWater += amount;
        const std::optional<Cell> from = CellWaterComesFrom(flow, index, delta);
        const float next = fill + amount;
        water[cell] = next < 1 ? next : 1;
        // The last value is the step by which water enters: from (2,3) into (3,3) it is (1,0).
        changes.push_back({index, cell, next, from ? cell - *from : Cell{0, 0}});
        budget -= amount;
        if (budget <= 0) return;
    }
}

Cell TableModel::WaterEntry(const Flow& flow, int32_t index) const {
    // Where both ends share an index, the head's direction is used.
    const int delta = index == flow.TailIndex && index != flow.HeadIndex ? -1 : 1;
    const std::optional<Cell> from = CellWaterComesFrom(flow, index, delta);
    return from ? flow.Path[static_cast<size_t>(index)] - *from : Cell{0, 0};
}

std::optional<Cell> TableModel::CellWaterComesFrom(const Flow& flow, int index, int delta) const {
    const int length = static_cast<int>(flow.Path.size());
    // The cell is its own source, so the entry step comes out as zero.
    if (length == 1) return flow.Path.front();
    // Adding length keeps the remainder from going negative: the head at index 0 is fed from the
    // last cell.
    if (flow.IsLoop) return flow.Path[static_cast<size_t>((index + length - delta) % length)];
    if (delta > 0 && index == 0) return flow.CellBeforePath;
    if (delta < 0 && index == length - 1) return flow.CellAfterPath;
    return flow.Path[static_cast<size_t>(index - delta)];
}

} // namespace table
