#pragma once
// FireworksSoundManager: sits on a fireworks particle effect and turns its particles into sounds:
// a launch when the particle count grows, an explosion when it shrinks, and a loop while it is
// shown. Everything grows quieter as the effect moves off the screen, silent 1500 layout units away.

#include "audio/SoundManager.h"
#include "common/CommonComponent.h"
#include "common/FunctionFloat.h"

#include <vector>

namespace engine {
class Particles;
}

namespace audio {

class FireworksSoundManager : public common::CommonComponent {
public:
    static constexpr float MAX_LOCAL_DISTANCE_TO_HEAR = 1500.0f;

    engine::Ref<audio::SoundManager> SoundManager;
    engine::Ref<engine::Particles> ParticleSystem;
    float Volume = 1;
    std::vector<const AudioClip*> ParticleLaunchSounds;
    std::vector<const AudioClip*> ParticleExplodeSounds;
    float LoopVolume = 1;
    const AudioClip* LoopSound = nullptr;

    // Full volume on the screen, silence from MAX_LOCAL_DISTANCE_TO_HEAR layout units away.
    float VolumeFactor() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int lastParticleCount = 0;
    common::FunctionFloat funcDistanceToVolume{0, 1, MAX_LOCAL_DISTANCE_TO_HEAR, 0};
};

} // namespace audio
