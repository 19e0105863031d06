#include "controls/RotateController.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "pieces/PipeAssemblyUI.h"

namespace controls {

using persistence::Settings;

void RotateCircle::Refresh(const pieces::PipeAssemblyUI* piece) {
    const Settings& settings = Settings::The();
    const bool shown = settings.RotateMode == Settings::RotateModes::Circle && piece && !piece->IsRazor &&
                       !piece->IsRecycler && PlayerIndex < settings.PlayerCount;
    SetActive(shown);
    if (piece && piece->PlayerIndex == PlayerIndex) {
        GetNode().SetPosition(piece->GetNode().Position());
        // A piece still out of sight (held back after a put) draws no ring over the cells just
        // put; the ring turns it all the same.
        if (auto* ring = GetNode().GetComponent<engine::Graphic>()) ring->SetEnabled(piece->Alpha() > 0);
    }
}

bool RotateCircle::IsPositionGoodForRotation(engine::Vec2 p) const {
    if (!GetNode().ActiveInHierarchy()) return false;
    const engine::Rect rect = GetNode().ScreenRect();
    const float r = rect.width / 2;
    const engine::Vec2 d = p - rect.Center();
    const float d2 = d.x * d.x + d.y * d.y;
    return (0.6f * r) * (0.6f * r) < d2 && d2 < (1.15f * r) * (1.15f * r);
}

void RotateBar::Awake() {
    graphic = GetNode().GetComponent<engine::Graphic>();
}

void RotateBar::Refresh(const pieces::PipeAssemblyUI*) {
    const Settings& settings = Settings::The();
    PlayerIndex = Location == settings.SideBarLocation ? 0 : 1;
    SetActive(settings.RotateMode == Settings::RotateModes::SideBar && PlayerIndex < settings.PlayerCount);
}

bool RotateBar::IsPositionGoodForRotation(engine::Vec2 p) const {
    // Read where the bar is now: a resize moves and narrows it while it stays shown.
    return GetNode().ActiveInHierarchy() && GetNode().ScreenRect().Contains(p);
}

void RotateBar::OnEnable() {
    StartRoutine(FadeToPale());
}

void RotateBar::SetAlpha(float alpha) {
    if (!graphic) return;
    graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
    fadedAlpha = alpha;
}

engine::Routine RotateBar::FadeToPale() {
    // The scene gives the bar its look after the bar wakes, so it is read here. What the last
    // fade left (short of it, or 0.7 when the bar was hidden during the wait) is not its look.
    if (graphic && graphic->GetColor().a != fadedAlpha) originalAlpha = graphic->GetColor().a;
    float alpha = SHOWN_ALPHA;
    SetAlpha(alpha);
    co_await engine::Wait{SHOWN_SECONDS};
    if (alpha == originalAlpha) co_return;
    const float direction = originalAlpha > alpha ? 1.0f : -1.0f;
    for (;;) {
        const float next = alpha + direction * GetTime().deltaTime * FADE_PER_SECOND;
        // Stop at the first step that would reach or pass the bar's own alpha.
        if ((next - originalAlpha) * direction >= 0) co_return;
        alpha = next;
        SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
}

} // namespace controls
