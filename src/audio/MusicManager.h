#pragma once
// MusicManager: music on one source of its own (the AudioSource on the manager's node, added
// before the manager), remembering for every clip ever played where it was left and whether it
// loops, so a piece that was paused for another one can go on where it stopped.

#include "common/CommonComponent.h"
#include "engine/audio/AudioSource.h"

#include <map>
#include <vector>

namespace audio {

using engine::AudioClip;

class MusicManager : public common::CommonComponent {
public:
    struct ClipMetaData {
        float Time = 0; // seconds into the clip
        bool Loop = false;
    };

    inline static engine::Ref<MusicManager> The;

    // Set up with the scene.
    std::vector<const AudioClip*> MusicAudioList;

    void Play(const AudioClip* clip, bool loop, float startTime = 0);
    void Play(int musicAudioIndex, bool loop, float startTime = 0);
    // Remembers where the clip stood and takes it off the source.
    void Pause();
    // Forgets the clip's place (it starts from 0 next time) and takes it off the source.
    void Stop();
    // The last clip played, from where it was left.
    void Resume();
    // Goes on where the clip was left; a clip never played starts from 0, looping.
    void Resume(const AudioClip* clip);
    void Resume(int musicAudioIndex);

    float Volume() const { return volume; }
    // Down to silence pauses the music; raising it again does not bring it back until Resume.
    void SetVolume(float value);

    // The clip while it plays, else nullptr.
    const AudioClip* CurrentAudioClip() const;
    bool IsPlaying() const;
    const AudioClip* LastPlayedAudioClip() const { return lastPlayedAudioClip; }
    const std::map<const AudioClip*, ClipMetaData>& ExistingClips() const { return existingClips; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const AudioClip* ClipAt(int musicAudioIndex) const;
    void PauseIfSilent();

    engine::Ref<engine::AudioSource> au;
    const AudioClip* lastPlayedAudioClip = nullptr;
    std::map<const AudioClip*, ClipMetaData> existingClips;
    float volume = 1;
};

} // namespace audio
