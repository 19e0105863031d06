/*
 * Counts the number on show towards a target, frame by frame. SetTargetScore records the start
 * value, the target and the time, and Update works out the number from the time elapsed, so slow
 * frames skip values without lengthening the spin. Equal displayedScore and targetScore mean idle,
 * and the steps that make them equal also stop the looping sound.
 */
#include "table/ScoreDisplay.h"

#include "audio/SoundManager.h"
#include "common/NumberStringCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Label.h"
#include "pieces/PipeSettings.h"

#include <cmath>
#include <cstdlib>

namespace table {

void ScoreDisplay::Awake() {
    EnsureNotNull(Text, ScoreAudio);
    Reset();
}

void ScoreDisplay::StopSound() {
    if (audio::SoundManager::The) audio::SoundManager::The->StopDedicated(ScoreAudio);
}

void ScoreDisplay::Show(int number, bool positive) {
    if (!Text) return;
    Text->SetText(common::SharedNumberTexts().Get(number));
    if (const auto& settings = pieces::PipeSettings::The)
        Text->SetColor(positive ? settings->ScorePositiveColor : settings->ScoreNegativeColor);
}

void ScoreDisplay::SetTargetScore(int value) {
    if (value == displayedScore) {
        // The value on show: no spin to start. A spin that is undone before it moved (points won,
        // then spent in the same moment) still has to give up its target.
        if (value != targetScore) {
            targetScore = value;
            StopAnimation();
        }
        return;
    }
    // Starting from the value on show keeps a change in mid-spin from jumping.
    prevTargetScore = displayedScore;
    targetScore = value;
    targetScoreChangedTime = GetTime().time;
    const float pitch = PitchForChange(std::abs(targetScore - prevTargetScore));
    if (audio::SoundManager::The) {
        audio::SoundManager::The->StopDedicated(ScoreAudio);
        audio::SoundManager::The->PlayDedicated(ScoreAudio, 1, true, 0, pitch, 0);
    }
}

void ScoreDisplay::Update() {
    if (targetScore == displayedScore) return;
    // A duration near zero goes straight to the target instead of dividing by it.
    double t = std::abs(SpinAnimationSec) < 0.0012f
                   ? 1
                   : (GetTime().time - targetScoreChangedTime) / SpinAnimationSec;
    t = std::min(t, 1.0);
    // The fraction is cut off: from 0 to 10 over 3 s, 1 s gives 3.
    const int number = static_cast<int>(prevTargetScore + (targetScore - prevTargetScore) * t);
    if (number == displayedScore) return;
    // Counting down uses the negative colour until the target itself, which is shown in the
    // positive one.
    Show(number, number >= displayedScore || number == targetScore);
    displayedScore = number;
    if (targetScore == displayedScore) StopSound();
}

void ScoreDisplay::StopAnimation() {
    displayedScore = targetScore;
    Show(displayedScore, true);
    StopSound();
}

void ScoreDisplay::Reset() {
    targetScore = displayedScore = prevTargetScore = 0;
    if (Text) Text->SetText("0");
    StopSound();
}

} // namespace table
