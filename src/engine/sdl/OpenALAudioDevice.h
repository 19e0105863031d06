#pragma once
// The audio device on OpenAL (OpenAL Soft on the desktop, the browser's Web Audio behind
// emscripten's OpenAL in a page). Each voice is one AL source; its one-shots are extra, short-lived
// AL sources that copy the voice's pan, pitch and volume (and follow them when they change) and go
// back to a spare list when they end, because an AL source plays only one buffer at a time. Clips
// are uploaded as 16-bit mono buffers on first use and kept until the device closes. Pan is a
// source-relative position on the front half circle with distance attenuation off, so it is a pure
// left-right balance; the master volume is the listener's gain.
//
// Only one OpenAL device is open at a time: it makes its context the current one.

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <span>

namespace engine::sdl {

class OpenALAudioDevice final : public AudioDevice {
public:
    // OpenAL Soft's loopback device (desktop only): no sound card, the mix is rendered on request into stereo
    // float frames at `sampleRate`, with HRTF and the output limiter off, so it is the same every run.
    static std::unique_ptr<OpenALAudioDevice> OpenLoopback(int sampleRate);
    // Loopback only: mixes the next frames.size() / 2 frames, interleaved left, right.
    void Render(std::span<float> frames);

    ~OpenALAudioDevice() override;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Configure(VoiceId voice, const VoiceSettings& settings) override;
    void SetClip(VoiceId voice, const AudioClip* clip) override;
    void SetPosition(VoiceId voice, double seconds) override;
    double Position(VoiceId voice) const override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void PlayOneShot(VoiceId voice, const AudioClip& clip, float volume) override;
    void Advance(VoiceId voice, double seconds) override;
    bool PlaysSamples() const override { return true; }
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override;

    struct Impl;
    explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl;
};

// The default sound output (OpenALSoft.cpp, or engine/web in a page). Without one, or when it fails to open,
// it logs one warning and gives a NullAudioDevice: the game goes on silently.
std::unique_ptr<AudioDevice> OpenAudioDevice();

} // namespace engine::sdl
