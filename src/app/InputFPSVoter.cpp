/*
 * Votes for the maximum frame rate in each frame where a listed scroll view is moving or the
 * scene's input shows a touch, a mouse button or the wheel.
 */
#include "app/InputFPSVoter.h"

#include "engine/core/Scene.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app {

namespace {

bool PlayerIsTouching(const engine::InputSnapshot& input) {
    const engine::MouseState& mouse = input.mouse;
    // Released buttons count too, so the frame in which a button goes up still renews the vote.
    const bool button = std::any_of(mouse.held.begin(), mouse.held.end(), [](bool b) { return b; }) ||
                        std::any_of(mouse.released.begin(), mouse.released.end(), [](bool b) { return b; });
    return !input.touches.empty() || button || mouse.wheel != engine::Vec2{};
}

} // namespace

void InputFPSVoter::Update() {
    if (!FPSController) return;
    // An empty reference or a view hidden in mid-glide casts no vote.
    const bool gliding = std::any_of(ScrollViews.begin(), ScrollViews.end(), [](const auto& view) {
        return view && view->GetNode().ActiveInHierarchy() && view->IsMoving();
    });
    if (gliding || PlayerIsTouching(GetScene().Input()))
        FPSController->AddFPSVote(this, FPSVote::Max, VOTE_SEC);
}

} // namespace app
