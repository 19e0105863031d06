#pragma once
// BlinkingColorsAnimation: a decoration that invites a press (a halo behind a button) by blending
// its graphic through a ring of colours. Turned on it is shown and blinks from its first colour;
// turned off it is hidden and stands still. It also stands still while its window is paused.
// The colour moves on in ticks of 0.15 s, three to a blend: a menu whose halo blinks draws about
// seven frames a second, not twenty.

#include "effects/SteppedEffect.h"
#include "engine/core/Math.h"

#include <vector>

namespace effects {

class BlinkingColorsAnimation : public SteppedEffect {
public:
    BlinkingColorsAnimation() { TickSec = 0.15f; }

    // Visited in turn, back to the first after the last; one blend from a colour to the next takes
    // StepSec.
    std::vector<engine::Color> Colors{{1, 0.84f, 0.25f, 1}, {1, 0.45f, 0.75f, 0.35f}};
    float StepSec = 0.45f;
    // Rounds of the ring it blinks once turned on; then it rests, lit in its first colour, and a
    // screen left alone goes still. 0: it blinks for as long as it is on.
    int Rounds = 0;

    // Shows and enables it, blinking from its first colour; or hides and disables it.
    void SetBlinking(bool on);
    // Shown and enabled.
    bool IsBlinking() const;
    // The same for a decoration the scene may not have set.
    static void SetBlinking(BlinkingColorsAnimation* animation, bool on) {
        if (animation) animation->SetBlinking(on);
    }

    // The colour at `seconds` from the start of the blinking.
    engine::Color ColorAt(float seconds) const;

protected:
    void Awake() override;
    bool Advance(float seconds) override;

private:
    void Apply();

    float elapsed = 0;
};

} // namespace effects
