#pragma once
// NullAudioDevice: plays nothing, but keeps time as a real device would (positions move with the
// game time given to Advance, scaled by pitch; a clip that does not loop ends; one-shots run out)
// and records every start, pause, stop and one-shot with the settings it had, so tests can say
// which clip played, how, and when. Machines without sound run on it silently.

#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    enum class EventKind { Play, Pause, Stop, OneShot };
    struct Event {
        EventKind kind;
        VoiceId voice;
        std::string clip; // the clip's name; "" for a voice without one
        VoiceSettings settings;
        float volume;    // the one-shot's own volume; 1 for the others
        double position; // where the clip stood
    };

    struct OneShot {
        const AudioClip* clip;
        float volume;
        double remaining; // seconds of the clip still to play, at pitch 1
        bool paused;
    };
    enum class ClipState { Stopped, Playing, Paused };
    struct Voice {
        bool alive = true;
        VoiceSettings settings;
        const AudioClip* clip = nullptr;
        ClipState state = ClipState::Stopped;
        double position = 0;
        std::vector<OneShot> oneShots;
    };

    const std::vector<Event>& Events() const { return events; }
    void ClearEvents() { events.clear(); }
    const Voice& VoiceState(VoiceId voice) const { return voices.at(voice); }
    size_t LiveVoiceCount() const;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Configure(VoiceId voice, const VoiceSettings& settings) override;
    void SetClip(VoiceId voice, const AudioClip* clip) override;
    void SetPosition(VoiceId voice, double seconds) override;
    double Position(VoiceId voice) const override { return voices.at(voice).position; }
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void PlayOneShot(VoiceId voice, const AudioClip& clip, float volume) override;
    void Advance(VoiceId voice, double seconds) override;
    bool PlaysSamples() const override { return false; }
    void SetMasterVolume(float volume) override { masterVolume = volume; }
    float MasterVolume() const override { return masterVolume; }

private:
    void Record(EventKind kind, VoiceId voice);

    std::vector<Voice> voices; // by id; destroyed ones stay as dead entries, ids are never reused
    std::vector<Event> events;
    float masterVolume = 1;
};

} // namespace engine
