/*
 * Builds the logo as one closed loop by two random depth-first searches that share path and
 * blocked. The first runs from start to end and leaves its cells blocked, so the second, from the
 * end back to the start, cannot cross it. The joined path becomes one piece, which Fit scales and
 * centres, and Update repeats the fit when the node's size changes.
 */
#include "flow/LoopLogo.h"

#include "common/CommonMath.h"
#include "engine/core/Node.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeAssemblyUI.h"

#include <algorithm>
#include <stdexcept>

namespace flow {

using common::Cell;

// The target test comes before the blocked test because on the way back the target is the start
// cell, which the first search has blocked. The target is not added to path: the first search
// stops one step before e and the second begins with e, so no cell appears twice.
bool LoopLogo::Search(Cell p, Cell target) {
    if (p == target) return true;
    if (p.x < 0 || p.x >= WIDTH || p.y < 0 || p.y >= HEIGHT) return false;
    bool& cell = blocked[static_cast<size_t>(p.x)][static_cast<size_t>(p.y)];
    if (cell) return false;
    cell = true;
    path.push_back(p);
    int g = common::CommonMath::GetRandomInt(0, 4);
    const int h = common::CommonMath::GetRandomInt(0, 2);
    for (int turn = 0; turn < 4; ++turn) {
        if (Search(p + dir[static_cast<size_t>(g)], target)) return true;
        g = h == 0 ? (g + 3) % 4 : (g + 1) % 4;
    }
    // A dead end gives its cell back, so a failed search leaves blocked and path as it found them.
    cell = false;
    path.pop_back();
    return false;
}

void LoopLogo::CreateSampleLoop() {
    DestroyChildren(GetNode());
    piece = nullptr;
    path.clear();
    if (Map.size() != static_cast<size_t>(WIDTH * HEIGHT)) throw std::runtime_error("ERROR-4925");

    Cell s{0, 0}, e{WIDTH - 1, HEIGHT - 1};
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            // The map's top row comes first while y counts upwards: the e of MAP, at index 8,
            // becomes cell (8, 7).
            const char c = Map[static_cast<size_t>((HEIGHT - 1 - y) * WIDTH + x)];
            bool& cell = blocked[static_cast<size_t>(x)][static_cast<size_t>(y)];
            cell = false;
            if (c == 's')
                s = {x, y};
            else if (c == 'e')
                e = {x, y};
            else if (c == 'x')
                cell = true;
            else if (c == 'w')
                cell = common::CommonMath::GetRandomFloat(0, 1) < 0.7f;
        }
    if (!Search(s, e)) throw std::runtime_error("ERROR-1760");
    if (!Search(e, s)) throw std::runtime_error("ERROR-1761");

    piece =
        pieces::PipeAssemblyGenerator::CreateFromPath(path, path.back(), path.front(), SampleStation,
                                                      path.front(), false, GetNode(), {CELL_SIZE, CELL_SIZE});
    fittedFor = {-1, -1};
    Fit();
}

void LoopLogo::Update() {
    if (GetNode().Size() != fittedFor) Fit();
}

void LoopLogo::Fit() {
    if (!piece || path.empty()) return;
    // As large as the node allows, the middle of the loop on the node's middle: the piece's pivot
    // is its first cell, so that cell goes where it lies from the middle, at the piece's scale.
    Cell min = path.front(), max = path.front();
    for (const Cell c : path) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    const engine::Vec2 centre{static_cast<float>(min.x + max.x) / 2, static_cast<float>(min.y + max.y) / 2};
    engine::Node& node = piece->GetNode();
    fittedFor = GetNode().Size();
    const engine::Vec2 size = node.Size();
    // The smaller ratio makes both sides fit: a 720 x 480 piece in a 360 x 300 node gets 0.5, not
    // 0.625. The 0.1 prevents a division by zero.
    const float scale = std::min(fittedFor.x / std::max(size.x, 0.1f), fittedFor.y / std::max(size.y, 0.1f));
    node.SetLocalScale(scale);
    const engine::Vec2 first{static_cast<float>(path.front().x), static_cast<float>(path.front().y)};
    node.SetLocalPosition((first - centre) * (CELL_SIZE * scale));
}

} // namespace flow
