#pragma once
// AudioSource: a component that plays sound through an AudioDevice: one clip at a time (volume,
// loop, pan, pitch, playback position; play, pause, resume, stop) and any number of one-shot clips
// mixed over it, each at its own volume, sharing the source's pan and pitch.
//
// A source is only heard while it is active (its node shown, the component enabled). Switching it
// off stops it: the clip stays on it, its place in the clip does not, and Play is ignored until it
// is switched on again.
//
// The device must outlive every source made on it.

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    explicit AudioSource(AudioDevice& device);
    ~AudioSource() override;

    AudioDevice& Device() const { return device; }

    const AudioClip* Clip() const { return clip; }
    // Stops what was playing; the new clip waits at position 0.
    void SetClip(const AudioClip* value);

    float Volume() const { return settings.volume; }
    void SetVolume(float value); // clamped to 0..1
    bool Loop() const { return settings.loop; }
    void SetLoop(bool value);
    float PanStereo() const { return settings.pan; }
    void SetPanStereo(float value); // clamped to -1..1
    float Pitch() const { return settings.pitch; }
    void SetPitch(float value);
    const VoiceSettings& Settings() const { return settings; }
    void SetSettings(const VoiceSettings& value);

    // Seconds into the clip (0 without one).
    double PlaybackPosition() const;
    void SetPlaybackPosition(double seconds);

    // Starts the clip from its playback position; a paused source goes on where it was.
    void Play();
    void Pause();
    // Goes on after Pause; does nothing to a source that is not paused.
    void Resume();
    void Stop();
    // The clip or a one-shot is sounding.
    bool IsPlaying() const;
    bool IsPaused() const;
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Release();
    template <class Edit> void Change(Edit edit) {
        VoiceSettings changed = settings;
        edit(changed);
        SetSettings(changed);
    }

    AudioDevice& device;
    VoiceId voice;
    bool hasVoice = true;
    const AudioClip* clip = nullptr;
    VoiceSettings settings;
};

} // namespace engine
