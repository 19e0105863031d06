#pragma once
// FallingFloor: a removed floor tile. It waits a random moment (so the tiles of one loop leave one
// after the other), clacks, then falls off the screen drifting sideways and tumbling about all
// three axes. Added by the table to the tile's node once it lies in the falling folder; destroys
// the node below the screen.

#include "common/CommonComponent.h"
#include "engine/audio/AudioClip.h"

namespace effects {

class FallingFloor : public common::CommonComponent {
public:
    // Waits up to maxDelaySec (none when it is negative), then plays `audioClip` once (if any and
    // if there is a sound manager) and starts to fall. A tile with no wait falls at once, silently.
    void Init(float maxDelaySec, const engine::AudioClip* audioClip);

    float DelaySec() const { return delaySec; }

protected:
    void Update() override;

private:
    float delaySec = 0;
    engine::Vec2 speed;      // units per second
    engine::Vec3 angleSpeed; // degrees per second about x, y and z
    const engine::AudioClip* audio = nullptr;
};

} // namespace effects
