#pragma once
// FPSVoter: asks for a frame rate for as long as its node is shown (an animation that must run
// smoothly while it is on screen).

#include "app/FPSController.h"

namespace app {

class FPSVoter : public common::CommonComponent {
public:
    FPSVoter(app::FPSController* controller, FPSVote vote = FPSVote::Max)
        : FPSController(controller), FpsVote(vote) {}

    const engine::Ref<app::FPSController> FPSController;
    const FPSVote FpsVote;

protected:
    void Awake() override { EnsureNotNull(FPSController); }
    void OnEnable() override {
        if (FPSController) FPSController->AddFPSVote(this, FpsVote, app::FPSController::LONG_TIME_SEC);
    }
    void OnDisable() override {
        if (FPSController) FPSController->RemoveVotesOf(this);
    }
};

} // namespace app
