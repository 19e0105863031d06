#pragma once
// Rotate controllers: screen areas where a touch that begins turns the player's piece instead of
// moving it. The rotate circle travels with the piece (Circle mode); the rotate bars sit at the
// screen's edges (SideBar mode); in TwoFingers mode none is shown. The input handler refreshes
// them once per frame and asks them whether a touch is a turning touch.

#include "common/CommonComponent.h"
#include "engine/core/Math.h"
#include "persistence/Settings.h"

namespace engine {
class Graphic;
}
namespace pieces {
class PipeAssemblyUI;
}

namespace controls {

class RotateController : public common::CommonComponent {
public:
    int PlayerIndex = 0;

    // Shows or hides the controller; a hidden one accepts no touch.
    void SetActive(bool value) { GetNode().SetActive(value); }
    // Once per frame with the current piece of the controller's player, or none.
    virtual void Refresh(const pieces::PipeAssemblyUI* piece) = 0;
    virtual bool IsPositionGoodForRotation(engine::Vec2 screenPosition) const = 0;
};

// A ring around the player's piece; the ring from 60% to 115% of its radius turns the piece.
class RotateCircle : public RotateController {
public:
    void Refresh(const pieces::PipeAssemblyUI* piece) override;
    bool IsPositionGoodForRotation(engine::Vec2 screenPosition) const override;
};

// A strip at one edge of the play screen: player 0 uses the side chosen in the settings, player 1
// the other. Each time it is shown it appears clearly, then settles to its own look.
class RotateBar : public RotateController {
public:
    persistence::Settings::SideBarLocations Location = persistence::Settings::SideBarLocations::Left;

    void Refresh(const pieces::PipeAssemblyUI* piece) override;
    bool IsPositionGoodForRotation(engine::Vec2 screenPosition) const override;

    static constexpr float SHOWN_ALPHA = 0.7f;
    static constexpr double SHOWN_SECONDS = 3;
    static constexpr float FADE_PER_SECOND = 1.0f / 7;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine FadeToPale();
    void SetAlpha(float alpha);

    float originalAlpha = 1; // the bar's own alpha, as the scene set it
    float fadedAlpha = -1;   // the alpha the fade last set; none yet
    engine::Ref<engine::Graphic> graphic;
};

} // namespace controls
