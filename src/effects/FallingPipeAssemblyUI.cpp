/*
 * Gathers a list of pipes under a new node and throws it with random speeds bounded by the number
 * of pipes. Create places the node, moves the pipes into a folder inside it, then picks the throw.
 * Update moves the outer node but turns only the inner folder, and sets the pipes' alpha from the
 * age until the node is destroyed.
 */
#include "effects/FallingPipeAssemblyUI.h"

#include "pieces/PipeUI.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace effects {

using engine::Node;
using engine::Vec2;

// Control points as (pipes, value) and (seconds, alpha) pairs.
// clang-format off
const common::FunctionFloat FallingPipeAssemblyUI::FuncMaxRandomSpeedDX{
    4, 750,  16, 250,  30, 100,  54, 50,  99, 0};
const common::FunctionFloat FallingPipeAssemblyUI::FuncMaxRandomSpeedDY{
    4, 300,  16, 150,  30, 40,  54, 15,  99, 0};
const common::FunctionFloat FallingPipeAssemblyUI::FuncMaxRandomAngleSpeed{
    4, 120,  16, 20,  30, 5,  54, 1.2f,  99, 0.5f};
const common::FunctionFloat FallingPipeAssemblyUI::FuncAlpha{
    0, 1,  1.5f, 1,  3, 0};
// clang-format on

FallingPipeAssemblyUI* FallingPipeAssemblyUI::Create(std::span<pieces::PipeUI* const> pipeList, Node& parent,
                                                     const std::string& /*scoreText*/,
                                                     const std::string& /*scoreFontAsset*/,
                                                     engine::Color waterColor, bool /*isLoop*/,
                                                     int tableWidth) {
    // Both the average and the front() call below need at least one pipe.
    if (pipeList.empty()) throw std::runtime_error("ERROR-5111");

    auto* falling = CreateNodeWith<FallingPipeAssemblyUI>("FallingPipeAssemblyUI", parent, Vec2{200, 200});
    falling->BirthTime = falling->GetTime().time;
    Node& node = falling->GetNode();

    Vec2 sum;
    for (const pieces::PipeUI* pipe : pipeList)
        sum += pipe->GetNode().Position();
    const float n = static_cast<float>(pipeList.size());
    // The node takes its place before the pipes join it: they keep their screen positions on
    // joining, and moving the node afterwards would carry them along.
    node.SetPosition(sum / n);

    Node* folder = node.AddChild("PipeFolder");
    folder->Stretch();
    falling->PipeFolder = folder;
    int minX = pipeList.front()->Cell().x, maxX = minX;
    for (pieces::PipeUI* pipe : pipeList) {
        pipe->GetNode().SetParent(folder, true);
        if (pipe->Type() == pieces::PipeTypes::Brick)
            pipe->SetWaterFillAmountToZero();
        else
            pipe->SetWaterFillAmountToOne();
        pipe->SetWaterColor(waterColor);
        minX = std::min(minX, pipe->Cell().x);
        maxX = std::max(maxX, pipe->Cell().x);
    }

    // 2 * r - 1 spreads the draw over -1 to 1, so the turn can go either way; a piece of 16 pipes
    // gets at most 20 degrees per second.
    falling->AngleSpeed = (2 * RandomValue() - 1) * FuncMaxRandomAngleSpeed.Get(n);
    falling->Speed.y = RandomValue() * FuncMaxRandomSpeedDY.Get(n);
    falling->Speed.x = (2 * RandomValue() - 1) * FuncMaxRandomSpeedDX.Get(n);

    // Off the table towards the open side: thrown over an edge it would fly off the screen at once.
    // A piece reaching both edge zones goes left.
    if (minX <= 3) falling->Speed.x = std::abs(falling->Speed.x);
    // In a table 10 cells wide this catches columns 6 to 9, as the test above catches columns up
    // to 3; running second, it decides the sign when both hold.
    if (maxX >= tableWidth - 4) falling->Speed.x = -std::abs(falling->Speed.x);
    return falling;
}

void FallingPipeAssemblyUI::Update() {
    const float deltaTime = GetTime().deltaTime;
    Fall(GetNode(), Speed, deltaTime);

    const float age = static_cast<float>(GetTime().time - BirthTime);
    if (Node* folder = PipeFolder.Get()) {
        engine::Vec3 rotation = folder->LocalRotation();
        rotation.z += AngleSpeed * deltaTime;
        folder->SetLocalRotation(rotation);

        const float alpha = FuncAlpha.Get(age);
        for (size_t i = 0; i < folder->ChildCount(); ++i)
            if (auto* pipe = folder->Child(i)->GetComponent<pieces::PipeUI>()) pipe->SetAlpha(alpha);
    }
    if (age >= MAX_AGE_SEC) GetNode().Destroy();
}

} // namespace effects
