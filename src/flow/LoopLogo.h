#pragma once
// LoopLogo: the main menu's logo, a closed loop of pipes found at random on a small hidden grid
// every time it is built: out from the start cell round one side of a wall to the end cell, and
// back round the other side.

#include "common/Cell.h"
#include "common/CommonComponent.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeAssemblyUI.h"

#include <array>
#include <string_view>
#include <vector>

namespace flow {

class LoopLogo : public common::CommonComponent {
public:
    // 12 columns x 8 rows, top row first: "s" start, "e" end, "x" blocked, "w" blocked at random
    // (probability 0.7), "." free. The x cells are a wall across the middle, open at both sides.
    static constexpr std::string_view MAP =
        "..w...w.e...w.......x..w...ww...x.....xxxxxxxxx..xxxxxxxxx......x.w.........x....w......s..w..w.";
    static constexpr int WIDTH = 12, HEIGHT = 8;
    // The map a build reads: MAP unless a test draws its own.
    std::string_view Map = MAP;
    static constexpr float CELL_SIZE = 60;

    // The colours of the logo's pipes (the scene's sample station).
    pieces::PieceColors SampleStation;

    void Init() { CreateSampleLoop(); }
    // Replaces the logo with a new loop. Fails with "ERROR-4925" for a map of the wrong size,
    // "ERROR-1760" when no way leads to the end, "ERROR-1761" when none leads back; the logo then
    // stays empty.
    void CreateSampleLoop();

    // The loop of the last build, start cell first.
    const std::vector<common::Cell>& Path() const { return path; }

protected:
    // A node that changed its size (a turned screen) gets its loop fitted again.
    void Update() override;

private:
    bool Search(common::Cell p, common::Cell target);
    // The loop as large as the node allows, its middle on the node's middle.
    void Fit();

    static constexpr std::array<common::Cell, 4> dir{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    std::array<std::array<bool, HEIGHT>, WIDTH> blocked{};
    std::vector<common::Cell> path;
    engine::Ref<pieces::PipeAssemblyUI> piece;
    engine::Vec2 fittedFor;
};

} // namespace flow
