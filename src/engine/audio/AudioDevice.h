#pragma once
// AudioDevice: the backend interface behind every AudioSource. The device owns voices; a voice
// plays one clip at a time and mixes any number of one-shot clips over it, all with the voice's pan
// and pitch. The master volume lives here too and scales everything the device plays.
//
// Backends: NullAudioDevice (tests, machines without sound; it keeps time and records what
// happened) and the OpenAL one in engine/sdl.

#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;

// What a voice sounds like. Setting it applies at once, to its clip and to its one-shots.
struct VoiceSettings {
    float volume = 1;  // 0..1
    float pan = 0;     // -1 left .. 1 right
    float pitch = 1;   // playback speed: 2 is an octave up and half the time
    bool loop = false; // the clip (never the one-shots) starts over at its end
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    virtual void Configure(VoiceId voice, const VoiceSettings& settings) = 0;
    // Stops the clip that was on the voice; the new one waits at position 0. nullptr: no clip.
    virtual void SetClip(VoiceId voice, const AudioClip* clip) = 0;

    // Playback position of the clip, seconds into it. Kept while paused, 0 after a stop or the
    // clip's end; setting it on a stopped voice is where the next Play starts.
    virtual void SetPosition(VoiceId voice, double seconds) = 0;
    virtual double Position(VoiceId voice) const = 0;

    // Starts the clip from its position (a paused clip goes on) and resumes paused one-shots.
    virtual void Play(VoiceId voice) = 0;
    // Holds the clip and the one-shots where they are.
    virtual void Pause(VoiceId voice) = 0;
    // Ends the clip (back to 0) and drops the one-shots.
    virtual void Stop(VoiceId voice) = 0;
    // The clip or any one-shot is sounding (paused ones do not count).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Mixes the clip over the voice once, from its beginning, at volume x the voice's volume.
    virtual void PlayOneShot(VoiceId voice, const AudioClip& clip, float volume) = 0;

    // Game time has moved on by `seconds` for this voice: the null device plays by it, a real one
    // tidies up finished one-shots.
    virtual void Advance(VoiceId voice, double seconds) = 0;

    // False for a device that only keeps time: it never reads a clip's samples, so nothing need
    // make them ahead of their use.
    virtual bool PlaysSamples() const = 0;

    // 0..1, on top of every voice's volume.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
};

} // namespace engine
