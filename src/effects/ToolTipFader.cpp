/*
 * Drives a tooltip's opacity from a curve over its age t. The setters only mark the curve stale;
 * RefreshCurve rebuilds it before Show or Update next reads it. Update applies the opacity, hides
 * the node once t is past the curve's end, and then moves t on.
 */
#include "effects/ToolTipFader.h"

#include "common/Unicode.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace effects {

namespace {
// A direct child's label wins over one on the node itself; null when there is neither.
engine::Label* LabelOf(const engine::Node& node) {
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* label = node.Child(i)->GetComponent<engine::Label>()) return label;
    return node.GetComponent<engine::Label>();
}
} // namespace

void ToolTipFader::SetDelaySec(float value) {
    delaySec = std::max(value, 0.0f), refresh = true;
}
void ToolTipFader::SetFadeInSec(float value) {
    // The minimum keeps the ramp from having zero length, so the curve's points stay in rising
    // order.
    fadeInSec = std::max(value, MINTIME), refresh = true;
}
void ToolTipFader::SetSustainSec(float value) {
    sustainSec = std::max(value, MINTIME), refresh = true;
}
void ToolTipFader::SetFadeOutSec(float value) {
    fadeOutSec = std::max(value, MINTIME), refresh = true;
}
void ToolTipFader::SetSustainAutomatic(bool value) {
    sustainAutomatic = value, refresh = true;
}

void ToolTipFader::RefreshCurve() {
    if (!refresh && func) return;
    // Nine code points a second, but at least 2 s: 45 code points stay 5 s, 9 stay 2 s.
    if (sustainAutomatic)
        if (const engine::Label* label = LabelOf(GetNode()))
            sustainSec = std::max(static_cast<float>(common::CodePointCount(label->Text())) / 9, 2.0f);
    const float in = delaySec + fadeInSec, out = in + sustainSec;
    // Pairs of time and opacity. With the default times: 0 at 0 s, 1 from 0.3 to 7.3 s, 0 again at
    // 10.3 s.
    func.emplace(common::FunctionFloat{-0.0001f, 0, delaySec, 0, in, 1, out, 1, out + fadeOutSec, 0});
    refresh = false;
}

void ToolTipFader::ApplyOpacity(float opacity) {
    if (auto* image = GetNode().GetComponent<engine::Image>())
        image->SetColor(image->GetColor().WithAlpha(opacity * BackgroundAlpha));
    if (engine::Label* label = LabelOf(GetNode()))
        label->SetColor(label->GetColor().WithAlpha(opacity * TextAlpha));
}

void ToolTipFader::Show(std::optional<std::string> text, bool forceResetTime) {
    if (text)
        if (engine::Label* label = LabelOf(GetNode())) {
            label->SetText(std::move(*text));
            if (sustainAutomatic) refresh = true;
        }
    if (forceResetTime || !func || t > func->LastX()) t = 0;
    showing = true;
    GetNode().SetActive(true);
    showing = false;
    RefreshCurve();
    ApplyOpacity(func->Get(t));
    SetEnabled(true);
}

void ToolTipFader::OnEnable() {
    if (!showing) Show(std::nullopt, true);
}

void ToolTipFader::FadeOut() {
    // Jumps to the end of the sustain, so a tooltip still fading in goes to full opacity first.
    if (GetNode().ActiveInHierarchy()) t = delaySec + fadeInSec + sustainSec;
}

void ToolTipFader::Update() {
    RefreshCurve();
    ApplyOpacity(func->Get(t));
    if (t > func->LastX()) Hide();
    t += GetTime().deltaTime;
}

} // namespace effects
