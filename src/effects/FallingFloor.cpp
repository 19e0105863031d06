/*
 * Takes a removed tile through a wait, counted down in delaySec, and then a fall; Init draws the
 * delay, drift and tumble once, and Update plays them out from there.
 */
#include "effects/FallingFloor.h"

#include "audio/SoundManager.h"
#include "common/CommonMath.h"
#include "effects/Falling.h"

namespace effects {

void FallingFloor::Init(float maxDelaySec, const engine::AudioClip* audioClip) {
    // No draw at all for a negative maximum: it is simply no wait.
    delaySec = common::CommonMath::GetRandomFloat(0, maxDelaySec);
    speed = {100 * RandomValue() - 50, 0};
    const auto tumble = [] { return 40 * RandomValue() - 20; };
    angleSpeed.x = tumble();
    angleSpeed.y = tumble();
    angleSpeed.z = tumble();
    audio = audioClip;
}

void FallingFloor::Update() {
    const float deltaTime = GetTime().deltaTime;
    if (delaySec > 0) {
        delaySec -= deltaTime;
        // The frame that ends the wait plays the clip and returns without moving the tile, so the
        // fall starts at the next update.
        if (delaySec <= 0 && audio && audio::SoundManager::The) audio::SoundManager::The->Play(audio);
        return;
    }

    engine::Node& node = GetNode();
    Fall(node, speed, deltaTime);
    const engine::Vec3 r = node.LocalRotation();
    node.SetLocalRotation(
        {r.x + angleSpeed.x * deltaTime, r.y + angleSpeed.y * deltaTime, r.z + angleSpeed.z * deltaTime});
    if (IsBelowScreen(node)) node.Destroy();
}

} // namespace effects
