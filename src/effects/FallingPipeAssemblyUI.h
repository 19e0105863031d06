#pragma once
// FallingPipeAssemblyUI: the pipes of a finished loop or path leaving the table as one rigid piece.
// It is thrown up a little and sideways, away from the nearer table edge, tumbles about its centre,
// falls, fades out after 1.5 s and destroys itself (with its pipes) at 3 s. Small pieces fly far and
// spin fast; long loops barely move and slowly slide down.

#include "common/CommonComponent.h"
#include "common/FunctionFloat.h"
#include "effects/Falling.h"

#include <span>
#include <string>

namespace pieces {
class PipeUI;
}

namespace effects {

class FallingPipeAssemblyUI : public common::CommonComponent {
public:
    // By the number of pipes in the piece: units per second sideways and up, degrees per second.
    static const common::FunctionFloat FuncMaxRandomSpeedDX;
    static const common::FunctionFloat FuncMaxRandomSpeedDY;
    static const common::FunctionFloat FuncMaxRandomAngleSpeed;
    // By age in seconds: opaque for 1.5 s, then a linear fade to nothing at MAX_AGE_SEC.
    static const common::FunctionFloat FuncAlpha;
    static constexpr float MAX_AGE_SEC = 3;
    static constexpr float GRAVITY = effects::GRAVITY;

    double BirthTime = 0;                 // game seconds
    engine::Ref<engine::Node> PipeFolder; // holds the pipe cells; it is what turns
    engine::Vec2 Speed;                   // units per second
    float AngleSpeed = 0;                 // degrees per second, counter-clockwise

    // A node "FallingPipeAssemblyUI" under `parent` (the falling folder) at the average screen
    // position of the pipes, which move into its "PipeFolder" keeping their places on the screen,
    // full of `waterColor` water (bricks empty). The pipes must already be off the table; an empty
    // list fails with "ERROR-5111". The score is shown by a FlyingScore the table makes beside it, so
    // the score text, its font and isLoop are taken but not drawn here. tableWidth in cells.
    static FallingPipeAssemblyUI* Create(std::span<pieces::PipeUI* const> pipeList, engine::Node& parent,
                                         const std::string& scoreText, const std::string& scoreFontAsset,
                                         engine::Color waterColor, bool isLoop, int tableWidth);

protected:
    void Update() override;
};

} // namespace effects
