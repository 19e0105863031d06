#pragma once
// FramePacing: how often the game wants a frame, and whether the screen may go dark meanwhile.
// The game's frame-rate control sets it; the frame loop reads it before every wait. Asking for
// fewer frames is how a slow screen saves the battery; a still one runs no frames at all.

namespace engine::device {

class FramePacing {
public:
    static constexpr int DEFAULT_FRAME_RATE = -1;
    static constexpr float FALLBACK_REFRESH_RATE = 60; // when the display does not say

    // Frames per second while the display synchronisation is 0; DEFAULT_FRAME_RATE (or anything
    // below 1) means one frame per display refresh.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // Display refreshes each frame waits for, 0..4; 0 leaves the rate to TargetFrameRate.
    int VSyncCount() const { return vSyncCount; }
    void SetVSyncCount(int count) { vSyncCount = count < 0 ? 0 : (count > 4 ? 4 : count); }

    // Keeps the screen from dimming and locking while the game runs.
    bool KeepScreenOn() const { return keepScreenOn; }
    void SetKeepScreenOn(bool value) { keepScreenOn = value; }

    // Refreshes per second of the display the game is on; the backend keeps it current.
    float DisplayRefreshRate() const { return refreshRate; }
    void SetDisplayRefreshRate(float hz) { refreshRate = hz > 0 ? hz : FALLBACK_REFRESH_RATE; }

    // The share of the screen's pixels the last frame redrew, 0..1; the frame loop keeps it
    // current, for the frame-rate display.
    float RedrawnShare() const { return redrawnShare; }
    void SetRedrawnShare(float share) { redrawnShare = share; }

    // The time from one frame to the next that these settings ask for.
    double FrameSeconds() const {
        if (vSyncCount > 0) return vSyncCount / static_cast<double>(refreshRate);
        if (targetFrameRate >= 1) return 1.0 / targetFrameRate;
        return 1.0 / refreshRate;
    }

private:
    int targetFrameRate = DEFAULT_FRAME_RATE;
    int vSyncCount = 0;
    bool keepScreenOn = false;
    float refreshRate = FALLBACK_REFRESH_RATE;
    float redrawnShare = 0;
};

} // namespace engine::device
