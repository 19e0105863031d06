#pragma once
// ScoreDisplay: the score counter. Setting the target starts a spin from the value on show to
// the new one over SpinAnimationSec, with a looping sound whose pitch rises with the change.

#include "common/CommonComponent.h"
#include "common/FunctionFloat.h"

namespace engine {
class AudioClip;
class Label;
} // namespace engine

namespace table {

class ScoreDisplay : public common::CommonComponent {
public:
    engine::Ref<engine::Label> Text;
    const engine::AudioClip* ScoreAudio = nullptr;
    float SpinAnimationSec = 3;

    int TargetScore() const { return targetScore; }
    void SetTargetScore(int value);
    int DisplayedScore() const { return displayedScore; }
    // Jumps to the target at once (coins, purchases).
    void StopAnimation();
    void Reset();

    static float PitchForChange(int delta) {
        return funcDeltaScoreToAudioPitch.Get(static_cast<float>(delta));
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(int number, bool positive);
    void StopSound();

    int targetScore = 0, displayedScore = 0, prevTargetScore = 0;
    double targetScoreChangedTime = 0;
    static inline const common::FunctionFloat funcDeltaScoreToAudioPitch{16, 0.3f, 22,  0.5f,
                                                                         44, 1.0f, 400, 2.0f};
};

} // namespace table
