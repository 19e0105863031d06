#pragma once
// FramePacing: how often the game wants a frame, and whether the screen may go dark meanwhile.
// The game's frame-rate control sets it; the frame loop reads it before every wait. Asking for
// fewer frames is how a slow screen saves the battery; a still one runs no frames at all.

#include <cstdint>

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

    // The frames the frame loop has built a picture for (a frame covering a wait in several steps
    // is one), and the sum of the shares of the screen's pixels they redrew (0..1 each, 0 for a
    // frame found unchanged): the frame loop counts them, for the frame-rate display.
    int64_t FramesBuilt() const { return framesBuilt; }
    double RedrawnShares() const { return redrawnShares; }
    void CountFrame(float redrawnShare) {
        ++framesBuilt;
        redrawnShares += redrawnShare;
    }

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
    int64_t framesBuilt = 0;
    double redrawnShares = 0;
};

} // namespace engine::device
