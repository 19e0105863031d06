/*
 * Plays clips on a pool of audio sources that grows on demand. Play and PlayDedicated first ask
 * IsMuted, then settle on a source: Play tries to share one, PlayDedicated goes straight to
 * FreeAudioSource. The clip stored on a source is the key by which SourcesWith and SourcesWithout
 * pick it for later changes. Awake has to run first so that the template is the pool's first
 * entry. Idle sources have their nodes switched off, so both play paths switch the node on before
 * starting a sound.
 */
#include "audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace audio {

namespace {

// Pan and pitch this close count as the same: the one-shot can share the source.
constexpr float SAME_SETTING = 0.0012f;
constexpr float MUTED_MASTER_VOLUME = 0.001f;
// A looping source paused later than this keeps its place instead of being switched off.
constexpr double KEEP_PLACE_AFTER = 0.02;

// Pads one digit to two: 3 gives "AudioSource #03", 12 gives "AudioSource #12".
std::string SourceName(size_t number) {
    return engine::Format(number < 10 ? "AudioSource #0{0}" : "AudioSource #{0}", number);
}

bool Contains(std::span<const AudioClip* const> list, const AudioClip* clip) {
    return std::find(list.begin(), list.end(), clip) != list.end();
}

} // namespace

SoundManager::SoundManager(AudioSource* audioSourceTemplate, int maxAudioSources)
    : MaxAudioSources(maxAudioSources), AudioSourceTemplate(audioSourceTemplate) {}

void SoundManager::Awake() {
    EnsureNotNull(AudioSourceTemplate);
    if (AudioSource* first = AudioSourceTemplate.Get()) {
        first->GetNode().SetName(SourceName(0));
        audioSources.emplace_back(first);
    }
    if (The) throw std::runtime_error("ERROR-1050");
    The = this;
}

void SoundManager::OnDestroy() {
    // Only the registered manager clears The, so destroying another instance leaves the registered
    // one reachable.
    if (The == this) The = nullptr;
}

void SoundManager::SetIsOn(bool value) {
    isOn = value;
    if (isOn) return;
    // An empty exclude list rules nothing out, so this reaches every live source. Switching on
    // again restarts nothing.
    for (AudioSource* source : SourcesWithout({}))
        source->Stop();
}

bool SoundManager::IsMuted(const AudioClip* clip) const {
    const AudioSource* first = AudioSourceTemplate.Get();
    // A null clip counts as muted, which is what lets both play methods dereference the clip
    // afterwards.
    return !clip || !isOn || !first || first->Device().MasterVolume() < MUTED_MASTER_VOLUME;
}

void SoundManager::Play(const AudioClip* clip, float volume, float panStereo, float pitch, float startTime) {
    if (IsMuted(clip)) return;
    AudioSource* source = nullptr;
    for (const auto& ref : audioSources) {
        AudioSource* candidate = ref.Get();
        // The first match in pool order wins, even in the middle of playing. A wanted pan of 0.001
        // matches a source at 0, one of 0.002 does not.
        if (candidate && std::abs(candidate->PanStereo() - panStereo) < SAME_SETTING &&
            std::abs(candidate->Pitch() - pitch) < SAME_SETTING && !candidate->Loop()) {
            source = candidate;
            break;
        }
    }
    if (!source) {
        source = FreeAudioSource();
        if (!source) {
            engine::Log::Error("No Free AudioSources.");
            return;
        }
        // The source stays at volume 1 because each shot brings its own volume to PlayOneShot, so
        // shots of different loudness can share it.
        source->SetSettings({1, panStereo, pitch, false});
        // Drops a clip left by an earlier PlayDedicated; otherwise StopDedicated for that clip
        // would also hit the one-shots played here.
        source->SetClip(nullptr);
        source->SetPlaybackPosition(startTime);
    }
    source->GetNode().SetActive(true);
    source->PlayOneShot(*clip, volume);
    SwitchOffIdleSources();
}

void SoundManager::PlayDedicated(const AudioClip* clip, float volume, bool loop, float panStereo, float pitch,
                                 float startTime) {
    if (IsMuted(clip)) return;
    AudioSource* source = FreeAudioSource();
    if (!source) {
        engine::Log::Error(engine::Format("PlayDedicated({0}): No Free AudioSources.", clip->Name()));
        return;
    }
    source->SetClip(clip);
    source->SetSettings({volume, panStereo, pitch, loop});
    source->GetNode().SetActive(true);
    source->SetPlaybackPosition(startTime);
    source->Play();
}

bool SoundManager::HoldsPausedLoop(const AudioSource& source) {
    // A loop paused at 3.5 s holds its source, one paused at 0.01 s gives it up. ResumeDedicated
    // uses the same limit and starts the latter from the beginning.
    return !source.IsPlaying() && source.Clip() && source.Loop() &&
           source.PlaybackPosition() > KEEP_PLACE_AFTER;
}

AudioSource* SoundManager::FreeAudioSource() {
    // A paused loop (the water while the game is paused) is not free: taking it would lose the
    // sound that ResumeDedicated brings back.
    for (const auto& ref : audioSources)
        if (AudioSource* source = ref.Get(); source && !source->IsPlaying() && !HoldsPausedLoop(*source))
            return source;
    const AudioSource* first = AudioSourceTemplate.Get();
    // Entries are never removed, so the size also counts those whose source is gone. A limit of 5
    // allows the template and four copies.
    if (!first || audioSources.size() >= static_cast<size_t>(MaxAudioSources)) return nullptr;
    engine::Node* node = GetNode().AddChild(SourceName(audioSources.size() + 1));
    auto* copy = node->AddComponent<AudioSource>(first->Device());
    copy->SetSettings(first->Settings());
    audioSources.emplace_back(copy);
    return copy;
}

void SoundManager::SwitchOffIdleSources() {
    for (const auto& ref : audioSources) {
        AudioSource* source = ref.Get();
        if (source && !source->IsPlaying() && !HoldsPausedLoop(*source)) source->GetNode().SetActive(false);
    }
}

std::vector<AudioSource*> SoundManager::SourcesWith(const AudioClip* clip) const {
    std::vector<AudioSource*> found;
    // One-shot sources hold a null clip, so without this check a null argument would match them.
    if (!clip) return found;
    for (const auto& ref : audioSources)
        if (AudioSource* source = ref.Get(); source && source->Clip() == clip) found.push_back(source);
    return found;
}

std::vector<AudioSource*> SoundManager::SourcesWithout(std::span<const AudioClip* const> excludeList) const {
    std::vector<AudioSource*> found;
    for (const auto& ref : audioSources)
        if (AudioSource* source = ref.Get(); source && !Contains(excludeList, source->Clip()))
            found.push_back(source);
    return found;
}

void SoundManager::PauseDedicated(const AudioClip* clip) {
    for (AudioSource* source : SourcesWith(clip))
        if (source->IsPlaying()) source->Pause();
}

void SoundManager::ResumeDedicated(const AudioClip* clip) {
    for (AudioSource* source : SourcesWith(clip)) {
        // The node may be off: SwitchOffIdleSources spares only loops paused past
        // KEEP_PLACE_AFTER.
        source->GetNode().SetActive(true);
        if (source->PlaybackPosition() < KEEP_PLACE_AFTER) {
            source->SetPlaybackPosition(0);
            source->Play();
        } else {
            source->Resume();
        }
    }
}

void SoundManager::StopDedicated(const AudioClip* clip) {
    for (AudioSource* source : SourcesWith(clip))
        source->Stop();
}

void SoundManager::ModifyDedicated(const AudioClip* clip, std::optional<float> volume,
                                   std::optional<float> panStereo, std::optional<float> pitch) {
    const std::vector<AudioSource*> sources = SourcesWith(clip);
    if (sources.empty()) return;
    AudioSource* source = sources.front();
    // Starts from the current settings so that values not given, and the loop flag, stay as they
    // are: passing only a pan of 0.5 leaves volume and pitch alone.
    engine::VoiceSettings settings = source->Settings();
    settings.volume = volume.value_or(settings.volume);
    settings.pan = panStereo.value_or(settings.pan);
    settings.pitch = pitch.value_or(settings.pitch);
    source->SetSettings(settings);
}

void SoundManager::StopAllExcept(std::span<const AudioClip* const> excludeList) {
    for (AudioSource* source : SourcesWithout(excludeList))
        source->Stop();
    // The sweep covers the whole pool, so an excluded source that has gone idle is switched off
    // too, unless it holds a paused loop.
    SwitchOffIdleSources();
}

void SoundManager::PauseAllExcept(std::span<const AudioClip* const> excludeList) {
    for (AudioSource* source : SourcesWithout(excludeList))
        source->Pause();
}

void SoundManager::ResumeAllExcept(std::span<const AudioClip* const> excludeList) {
    for (AudioSource* source : SourcesWithout(excludeList))
        source->Resume();
}

} // namespace audio
