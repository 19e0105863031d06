/*
 * Simulates voices by bookkeeping alone: a voice id is an index into a vector whose entries hold a
 * clip, its state and position, and a list of one-shots. The control calls change that state and
 * log an event when it really changes; time passes only in Advance, one voice at a time. A clip or
 * one-shot that runs out there logs nothing. An id past the end of the vector makes at() throw
 * std::out_of_range.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

size_t NullAudioDevice::LiveVoiceCount() const {
    return static_cast<size_t>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.alive; }));
}

VoiceId NullAudioDevice::CreateVoice() {
    voices.emplace_back();
    return static_cast<VoiceId>(voices.size() - 1);
}

void NullAudioDevice::DestroyVoice(VoiceId voice) {
    // Resets the entry in place, because erasing it would shift the ids of later voices. A fresh
    // Voice counts as alive, so the flag is cleared afterwards.
    voices.at(voice) = Voice{};
    voices[voice].alive = false;
}

void NullAudioDevice::Configure(VoiceId voice, const VoiceSettings& settings) {
    voices.at(voice).settings = settings;
}

void NullAudioDevice::SetClip(VoiceId voice, const AudioClip* clip) {
    Voice& v = voices.at(voice);
    // Logged before the fields change, so the event carries the old clip and the position it had
    // reached. One-shots are left sounding.
    if (v.state != ClipState::Stopped) Record(EventKind::Stop, voice);
    v.clip = clip;
    v.state = ClipState::Stopped;
    v.position = 0;
}

void NullAudioDevice::SetPosition(VoiceId voice, double seconds) {
    Voice& v = voices.at(voice);
    if (v.clip) v.position = std::clamp(seconds, 0.0, v.clip->Length());
}

void NullAudioDevice::Play(VoiceId voice) {
    Voice& v = voices.at(voice);
    bool started = false;
    if (v.clip && v.state != ClipState::Playing) {
        v.state = ClipState::Playing;
        started = true;
    }
    // Play also wakes paused one-shots, even with no clip set. However many start, one event is
    // logged, and none if nothing was waiting.
    for (OneShot& shot : v.oneShots)
        started |= std::exchange(shot.paused, false);
    if (started) Record(EventKind::Play, voice);
}

void NullAudioDevice::Pause(VoiceId voice) {
    Voice& v = voices.at(voice);
    if (!IsPlaying(voice)) return;
    if (v.state == ClipState::Playing) v.state = ClipState::Paused;
    for (OneShot& shot : v.oneShots)
        shot.paused = true;
    Record(EventKind::Pause, voice);
}

void NullAudioDevice::Stop(VoiceId voice) {
    Voice& v = voices.at(voice);
    if (v.state == ClipState::Stopped && v.oneShots.empty()) return;
    // Must come before the reset below, or the event would report position 0.
    Record(EventKind::Stop, voice);
    v.state = ClipState::Stopped;
    v.position = 0;
    v.oneShots.clear();
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice& v = voices.at(voice);
    return v.state == ClipState::Playing ||
           std::any_of(v.oneShots.begin(), v.oneShots.end(), [](const OneShot& s) { return !s.paused; });
}

bool NullAudioDevice::IsPaused(VoiceId voice) const {
    const Voice& v = voices.at(voice);
    return v.state == ClipState::Paused ||
           std::any_of(v.oneShots.begin(), v.oneShots.end(), [](const OneShot& s) { return s.paused; });
}

void NullAudioDevice::PlayOneShot(VoiceId voice, const AudioClip& clip, float volume) {
    voices.at(voice).oneShots.push_back({&clip, volume, clip.Length(), false});
    events.push_back({EventKind::OneShot, voice, clip.Name(), voices[voice].settings, volume, 0});
}

void NullAudioDevice::Advance(VoiceId voice, double seconds) {
    Voice& v = voices.at(voice);
    // A real source cannot play backwards; pitch 0 holds it still.
    const double played = seconds * std::max(v.settings.pitch, 0.0f);
    // Playing implies a clip: Play requires one and SetClip always leaves the voice stopped.
    if (v.state == ClipState::Playing) {
        const double length = v.clip->Length();
        v.position += played;
        if (v.position >= length) {
            if (v.settings.loop && length > 0) {
                // Keeps the overshoot: at length 2, position 6.5 wraps to 0.5. The length check
                // above avoids fmod by zero, which gives NaN.
                v.position = std::fmod(v.position, length);
            } else {
                v.position = 0;
                v.state = ClipState::Stopped;
            }
        }
    }
    // One-shots use up their time at the voice's pitch but ignore its loop setting.
    for (OneShot& shot : v.oneShots)
        if (!shot.paused) shot.remaining -= played;
    std::erase_if(v.oneShots, [](const OneShot& s) { return s.remaining <= 0; });
}

void NullAudioDevice::Record(EventKind kind, VoiceId voice) {
    const Voice& v = voices[voice];
    events.push_back({kind, voice, v.clip ? v.clip->Name() : std::string(), v.settings, 1, v.position});
}

} // namespace engine
