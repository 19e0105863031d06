#pragma once
// InputFPSVoter: asks for every display refresh while the player is touching the screen (a finger
// or a mouse button down, the wheel turning) and while a scroll view glides on after a flick, so
// that dragging a slider or scrolling never runs at the 20 frames of a still screen. The vote is
// renewed every frame and lasts a tenth of a second past the last movement.

#include "app/FPSController.h"

#include <vector>

namespace engine {
class ScrollView;
}

namespace app {

class InputFPSVoter : public common::CommonComponent {
public:
    static constexpr double VOTE_SEC = 0.1;

    explicit InputFPSVoter(app::FPSController* controller) : FPSController(controller) {}

    const engine::Ref<app::FPSController> FPSController;
    std::vector<engine::Ref<engine::ScrollView>> ScrollViews;

protected:
    void Awake() override { EnsureNotNull(FPSController); }
    void Update() override;
};

} // namespace app
