#pragma once
// SoundManager: the game's sound effects on a small pool of audio sources.
//
//   Play            a one-shot effect; one-shots with the same pan and pitch are mixed onto one
//                   source that does not loop, so ten clicks in a row cost one source
//   PlayDedicated   a long sound (water running, the score counter) on a source of its own; the
//                   clip it was started with is what pauses, resumes, stops or changes it later
//
// The pool starts with the template source set up with the scene (it must sit on a node of its
// own, usually a child of the manager's node, because idle sources are switched off by their
// node) and grows with copies of it up to MaxAudioSources. Sources are never destroyed. Every
// request is dropped while IsOn is false or the device's master volume is below 0.001.

#include "common/CommonComponent.h"
#include "engine/audio/AudioSource.h"

#include <optional>
#include <span>
#include <vector>

namespace audio {

using engine::AudioClip;
using engine::AudioSource;

class SoundManager : public common::CommonComponent {
public:
    inline static engine::Ref<SoundManager> The;

    explicit SoundManager(AudioSource* audioSourceTemplate, int maxAudioSources = 5);

    const int MaxAudioSources;
    const engine::Ref<AudioSource> AudioSourceTemplate;
    // In creation order; element 0 is the template.
    const std::vector<engine::Ref<AudioSource>>& AudioSources() const { return audioSources; }

    bool IsOn() const { return isOn; }
    // Off stops every source.
    void SetIsOn(bool value);

    void Play(const AudioClip* clip, float volume = 1, float panStereo = 0, float pitch = 1,
              float startTime = 0);
    void PlayDedicated(const AudioClip* clip, float volume = 1, bool loop = false, float panStereo = 0,
                       float pitch = 1, float startTime = 0);
    void PauseDedicated(const AudioClip* clip);
    void ResumeDedicated(const AudioClip* clip);
    void StopDedicated(const AudioClip* clip);
    // Changes the given values on the first source holding the clip.
    void ModifyDedicated(const AudioClip* clip, std::optional<float> volume,
                         std::optional<float> panStereo = {}, std::optional<float> pitch = {});

    // Every source whose clip is not in the list (one-shot sources hold none).
    void StopAllExcept(std::span<const AudioClip* const> excludeList = {});
    void PauseAllExcept(std::span<const AudioClip* const> excludeList = {});
    void ResumeAllExcept(std::span<const AudioClip* const> excludeList = {});

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsMuted(const AudioClip* clip) const;
    AudioSource* FreeAudioSource();
    // A looping sound that stopped past its first moments: it keeps its source and its place.
    static bool HoldsPausedLoop(const AudioSource& source);
    void SwitchOffIdleSources();
    // The live sources whose clip is `clip`, or (excluding) whose clip is not in the list.
    std::vector<AudioSource*> SourcesWith(const AudioClip* clip) const;
    std::vector<AudioSource*> SourcesWithout(std::span<const AudioClip* const> excludeList) const;

    bool isOn = true;
    std::vector<engine::Ref<AudioSource>> audioSources;
};

} // namespace audio
