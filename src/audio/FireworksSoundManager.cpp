/*
 * Derives sounds from how a particle count changes between frames. Update compares the count with
 * lastParticleCount, plays at most one launch or explosion sound and stores the count for the next
 * frame. The loop runs from OnEnable to OnDisable, and Update resets its volume each time so that
 * it follows the effect's position.
 */
#include "audio/FireworksSoundManager.h"

#include "common/CommonMath.h"
#include "common/ExtensionMethods.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Particles.h"

namespace audio {

namespace {
const AudioClip* RandomClip(const std::vector<const AudioClip*>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(common::CommonMath::GetRandomInt(0, static_cast<int>(clips.size())))];
}
} // namespace

void FireworksSoundManager::Awake() {
    EnsureNotNull(SoundManager);
}

void FireworksSoundManager::OnEnable() {
    if (LoopSound && SoundManager) SoundManager->PlayDedicated(LoopSound, LoopVolume, true, 0, 1, 0);
}

void FireworksSoundManager::OnDisable() {
    if (SoundManager) SoundManager->StopDedicated(LoopSound);
}

float FireworksSoundManager::VolumeFactor() const {
    const auto* canvas = GetNode().GetComponentInParent<engine::CanvasScaler>();
    const float localToWorld = canvas ? canvas->ScaleFactor() : 1.0f;
    // Dividing by the canvas scale turns pixels into layout units: 600 pixels at scale 2 are 300
    // units.
    return funcDistanceToVolume.Get(common::GetDistanceFromScreenInPixels(GetNode()) / localToWorld);
}

void FireworksSoundManager::Update() {
    if (!SoundManager) return;
    const float factor = VolumeFactor();
    SoundManager->ModifyDedicated(LoopSound, factor * LoopVolume, std::nullopt, std::nullopt);
    const int count = ParticleSystem ? ParticleSystem->ParticleCount() : 0;
    // Only the net change counts: going from 5 to 8 gives one launch sound, and three births with
    // three deaths give none.
    if (count > lastParticleCount)
        SoundManager->Play(RandomClip(ParticleLaunchSounds), factor * Volume, 0, 1, 0);
    if (count < lastParticleCount)
        SoundManager->Play(RandomClip(ParticleExplodeSounds), factor * Volume, 0, 1, 0);
    lastParticleCount = count;
}

} // namespace audio
