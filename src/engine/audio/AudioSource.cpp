/*
 * Puts one device voice behind a component: the constructor creates and configures it, and
 * playback calls are passed on with its id. hasVoice guards them all: once Release has given the
 * voice back, they do nothing or answer 0 or false. The clip and settings are kept here as well as
 * being sent to the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioSource::AudioSource(AudioDevice& device_) : device(device_), voice(device_.CreateVoice()) {
    device.Configure(voice, settings);
}

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Release() {
    // Clears the flag as it reads it, so OnDestroy followed by the destructor destroys the voice
    // once.
    if (!std::exchange(hasVoice, false)) return;
    device.DestroyVoice(voice);
}

void AudioSource::OnDestroy() {
    // Silent from the moment it is destroyed, not from the end of the frame.
    Release();
}

void AudioSource::OnDisable() {
    // A stop, not a pause: the clip returns to 0 and the one-shots are dropped, leaving nothing to
    // resume.
    if (hasVoice) device.Stop(voice);
}

void AudioSource::Update() {
    if (hasVoice) device.Advance(voice, GetTime().deltaTime);
}

void AudioSource::SetClip(const AudioClip* value) {
    clip = value;
    if (hasVoice) device.SetClip(voice, value);
}

void AudioSource::SetSettings(const VoiceSettings& value) {
    // A volume of 1.5 becomes 1 and a pan of -2 becomes -1; pitch is passed on as given.
    settings = {std::clamp(value.volume, 0.0f, 1.0f), std::clamp(value.pan, -1.0f, 1.0f), value.pitch,
                value.loop};
    if (hasVoice) device.Configure(voice, settings);
}

void AudioSource::SetVolume(float value) {
    Change([value](VoiceSettings& s) { s.volume = value; });
}

void AudioSource::SetLoop(bool value) {
    Change([value](VoiceSettings& s) { s.loop = value; });
}

void AudioSource::SetPanStereo(float value) {
    Change([value](VoiceSettings& s) { s.pan = value; });
}

void AudioSource::SetPitch(float value) {
    Change([value](VoiceSettings& s) { s.pitch = value; });
}

double AudioSource::PlaybackPosition() const {
    return hasVoice ? device.Position(voice) : 0;
}

void AudioSource::SetPlaybackPosition(double seconds) {
    if (hasVoice) device.SetPosition(voice, seconds);
}

void AudioSource::Play() {
    if (hasVoice && IsActiveAndEnabled()) device.Play(voice);
}

void AudioSource::Pause() {
    if (hasVoice) device.Pause(voice);
}

void AudioSource::Resume() {
    // A stopped source stays silent here; only a paused one goes on.
    if (IsPaused()) Play();
}

void AudioSource::Stop() {
    if (hasVoice) device.Stop(voice);
}

bool AudioSource::IsPlaying() const {
    return hasVoice && device.IsPlaying(voice);
}

bool AudioSource::IsPaused() const {
    return hasVoice && device.IsPaused(voice);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (hasVoice && IsActiveAndEnabled()) device.PlayOneShot(voice, oneShot, std::max(volumeScale, 0.0f));
}

} // namespace engine
