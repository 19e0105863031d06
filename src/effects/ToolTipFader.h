#pragma once
// ToolTipFader: a tooltip (a background image with a label) that fades in, stays a while, fades
// out and hides itself. With SustainAutomatic the stay follows the length of the text.

#include "common/CommonComponent.h"
#include "common/FunctionFloat.h"

#include <optional>
#include <string>

namespace effects {

class ToolTipFader : public common::CommonComponent {
public:
    static constexpr float MINTIME = 0.001f;

    float BackgroundAlpha = 0.75f;
    float TextAlpha = 1;

    float DelaySec() const { return delaySec; }
    void SetDelaySec(float value);
    float FadeInSec() const { return fadeInSec; }
    void SetFadeInSec(float value);
    float SustainSec() const { return sustainSec; }
    void SetSustainSec(float value);
    float FadeOutSec() const { return fadeOutSec; }
    void SetFadeOutSec(float value);
    bool SustainAutomatic() const { return sustainAutomatic; }
    void SetSustainAutomatic(bool value);

    // Shows the tooltip from the start of its fade (or goes on where it is while it runs), with a
    // new text when one is given.
    void Show(std::optional<std::string> toolTipTextIfChange = std::nullopt, bool forceResetTime = false);
    // Starts the fade-out now; Hide() takes it away at once.
    void FadeOut();
    void Hide() { GetNode().SetActive(false); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void RefreshCurve();
    void ApplyOpacity(float opacity);

    float delaySec = 0, fadeInSec = 0.3f, sustainSec = 7, fadeOutSec = 3;
    bool sustainAutomatic = false;
    std::optional<common::FunctionFloat> func;
    bool refresh = true;
    float t = 0;
    bool showing = false; // Show() itself is showing the node: no second reset from OnEnable
};

} // namespace effects
