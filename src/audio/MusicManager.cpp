/*
 * Plays one clip at a time and keeps a record of position and looping for each in existingClips.
 * Play writes a fresh record, Pause and Stop update its time and empty the source, and Resume
 * reads it back. A source without a clip means there is nothing to record, so Pause and Stop then
 * return at once.
 */
#include "audio/MusicManager.h"

#include <cmath>
#include <stdexcept>

namespace audio {

namespace {
// Quieter than this is silence: the music is paused rather than played unheard.
constexpr float SILENT_VOLUME = 0.0012f;
} // namespace

void MusicManager::Awake() {
    au = GetNode().GetComponent<engine::AudioSource>();
    EnsureNotNull(au);
    if (The) throw std::runtime_error("ERROR-3083");
    The = this;
}

void MusicManager::OnDestroy() {
    if (The == this) The = nullptr;
}

const AudioClip* MusicManager::ClipAt(int musicAudioIndex) const {
    // An index outside the list gives nullptr, which Play and Resume ignore.
    if (musicAudioIndex < 0 || static_cast<size_t>(musicAudioIndex) >= MusicAudioList.size()) return nullptr;
    return MusicAudioList[static_cast<size_t>(musicAudioIndex)];
}

void MusicManager::PauseIfSilent() {
    if (std::abs(volume) < SILENT_VOLUME) Pause();
}

void MusicManager::Play(const AudioClip* clip, bool loop, float startTime) {
    if (!clip || !au) return;
    // Saves the place of the outgoing clip before the source is given another.
    Pause();
    au->SetClip(clip);
    au->SetVolume(volume);
    au->SetLoop(loop);
    au->SetPlaybackPosition(startTime);
    au->Play();
    // Written before PauseIfSilent, whose Pause updates this record. At volume 0 the clip comes
    // straight off the source, yet its loop flag and place remain for Resume.
    existingClips[clip] = {startTime, loop};
    PauseIfSilent();
    lastPlayedAudioClip = clip;
}

void MusicManager::Play(int musicAudioIndex, bool loop, float startTime) {
    Play(ClipAt(musicAudioIndex), loop, startTime);
}

void MusicManager::Pause() {
    if (!au || !au->Clip()) return;
    // The position and the clip, which is the key, are read before the source is stopped and
    // emptied.
    existingClips[au->Clip()].Time = static_cast<float>(au->PlaybackPosition());
    au->Stop();
    au->SetClip(nullptr);
}

void MusicManager::Stop() {
    if (!au || !au->Clip()) return;
    existingClips[au->Clip()].Time = 0;
    au->Stop();
    au->SetClip(nullptr);
}

void MusicManager::Resume() {
    if (lastPlayedAudioClip) Resume(lastPlayedAudioClip);
}

void MusicManager::Resume(const AudioClip* clip) {
    // A clip already playing is left alone; going on would throw it back to its last recorded
    // time.
    if (!clip || !au || CurrentAudioClip() == clip) return;
    const auto record = existingClips.find(clip);
    if (record == existingClips.end()) {
        Play(clip, true, 0);
        return;
    }
    // Whatever was on the source is replaced without keeping its place.
    au->SetClip(clip);
    au->SetVolume(volume);
    au->SetLoop(record->second.Loop);
    au->SetPlaybackPosition(record->second.Time);
    au->Play();
    PauseIfSilent();
}

void MusicManager::Resume(int musicAudioIndex) {
    Resume(ClipAt(musicAudioIndex));
}

void MusicManager::SetVolume(float value) {
    // Kept in the field as well, because Play and Resume apply it to the source again.
    volume = value;
    if (au) au->SetVolume(value);
    PauseIfSilent();
}

const AudioClip* MusicManager::CurrentAudioClip() const {
    return IsPlaying() ? au->Clip() : nullptr;
}

bool MusicManager::IsPlaying() const {
    return au && au->IsPlaying();
}

} // namespace audio
