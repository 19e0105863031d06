#pragma once
// Waterflow: the water running through the pipes of one found path, cell by cell. It starts at the
// pipes just put (or the razor's target) and runs outwards along the path at both ends, faster as
// more water has run. Closed loops carry the station's water; open paths, started by the razor,
// carry a flickering "lightning" and cost points. A path covering all marks of a multiplier bonus
// shows a rainbow. When every pipe is full the flow hands itself to the table's end step, one
// frame later.

#include "common/Cell.h"
#include "common/FunctionFloat.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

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

    // Filling speed in pipes per second by the water used so far (pipes).
    static const common::FunctionFloat funcUsedWaterToSpeed;
    static constexpr float DT = 0.34f; // the lightning's blend step per frame

    std::vector<engine::Ref<pieces::PipeUI>> Path; // the table's pipes in path order
    int32_t HeadIndex = 0;                         // where water runs towards the end of Path
    int32_t TailIndex = 0;                         // where water runs towards its start
    bool IsLoop = false;
    int32_t ScoreMultiplier = 1;
    int32_t PlayerIndex = 0;
    // Full-pipe arrivals still expected: the path length + 1 at the start (both ends count the
    // start pipe), 0 when every pipe is full.
    int32_t WaterLeftInt = 0;
    float UsedWater = 0; // pipes of water poured so far, both ends together

    Waterflow(std::vector<engine::Ref<pieces::PipeUI>> path, std::optional<common::Cell> cellBeforePath,
              std::optional<common::Cell> cellAfterPath, int startIndex, bool isLoop, int playerIndex,
              engine::Color color, CellBonusUI* cellBonus, const engine::AudioClip* audio,
              EndedAction actionEnded);

    engine::Color Color() const { return color; }
    const engine::AudioClip* AudioLoop() const { return audioLoop; }

    // One frame: both ends pour, the colours vary; once complete, the colour goes back to the
    // flow's own and the end action runs (which may take the flow off the table's list).
    void Refresh(const engine::Time& time);

    // length x length for a loop, length x -10 for an open path, times the multiplier.
    int32_t GetScore() const;

private:
    void RefreshWaterFlowEnd(int32_t& index, int delta, float deltaTime);
    std::optional<common::Cell> CellWaterComesFrom(int index, int delta) const;
    void VaryWaterflowColorIfNeeded(const engine::Time& time);
    void SetWaterColor(engine::Color value);

    engine::Color color;
    std::optional<common::Cell> cellBeforePath, cellAfterPath;
    engine::Ref<CellBonusUI> cellBonus;
    EndedAction actionEnded;
    const engine::AudioClip* audioLoop;
    float t = 0, targetT = 1; // the lightning's current and target blend
};

} // namespace table
