#pragma once
// FPSController: the frame rate the game asks of the platform. Components that need smooth motion
// vote for a rate for a while; every frame the controller drops the votes that ran out and asks
// for the highest rate a live vote wants (60, 30, or 20 frames a second when nobody votes). The
// rate holds while something on the screen moves: a still screen runs no frames whatever the
// votes (the frame loop waits for input or the next thing due). It also shows the measured rate,
// and the share of the screen a frame redrew, on an optional label. Both are counted over a second
// and shown on the first frame of the next: the label changes at most once a second and never asks
// for a frame of its own, so a screen that would be still but for it still goes still.

#include "common/CommonComponent.h"
#include "engine/core/Math.h"

#include <array>
#include <map>
#include <optional>

namespace engine {
class Image;
class Label;
namespace device {
class FramePacing;
}
} // namespace engine

namespace app {

// How many display refreshes a voter wants each frame to take: Max every one (60 frames a
// second), Half every second (30), Third every third (20, what nobody voting gets).
enum class FPSVote : int32_t { Third = 0, Half = 1, Max = 2 };

class FPSController : public common::CommonComponent {
public:
    enum class ControlFPSMode : int32_t { None = 0, AutoVSyncFromVotes = 1, UseScreenRefreshRate = 2 };

    static constexpr double LONG_TIME_SEC = 100000.0; // a vote that lasts until its voter removes it
    static constexpr int MIN_SCREEN_REFRESH_RATE = 25;
    static constexpr double MEASURE_SEC = 1; // game seconds the shown figures are counted over
    // Indexed by the synchronisation count 0..3.
    static constexpr std::array<engine::Color, 4> vSyncColors{
        {{1, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}}};

    // The display of the measured rate: a background and a label, shown when the label is.
    FPSController(engine::device::FramePacing& pacing, engine::Image* backgroundImage,
                  engine::Label* textFPS);

    ControlFPSMode Mode = ControlFPSMode::None;
    // A display refreshing fewer times a second than this always gets every refresh.
    int MaxFPSUnderRefreshRate = 40;
    const engine::Ref<engine::Image> BackgroundImage;
    const engine::Ref<engine::Label> TextFPS;

    // Records or replaces the voter's vote of that kind until now + durationSec (game time). A
    // voter may hold a Max and a Half vote at once; Third is what nobody voting gets already.
    void AddFPSVote(const engine::Object* voter, FPSVote vote, double durationSec);
    void RemoveVotesOf(const engine::Object* voter);
    size_t VoteCount() const { return votesForMaxFPS.size() + votesForHalfFPS.size(); }

    // Frames a second the frame loop built over the last whole measure.
    float CurrentFPS() const { return currentFPS; }

    static int ControllerCount() { return controllerCount; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Vote {
        engine::Ref<engine::Object> voter; // a voter destroyed without removing its votes loses them
        double expiry = 0;                 // game seconds
    };
    using Votes = std::map<const engine::Object*, Vote>;

    void ApplyControlFunction();
    void ApplyToPlatform(int vSyncCount, int targetFrameRate);
    static void DropExpired(Votes& votes, double now);
    // At the end of a measure: takes its figures and starts the next.
    void Measure();
    void ShowMeasure();

    engine::device::FramePacing& pacing;
    Votes votesForMaxFPS, votesForHalfFPS;
    float currentFPS = 0;
    float redrawnShare = 0; // a frame's mean, over the last whole measure
    // Where the measure under way started: the game time and the frame loop's counts.
    double measureStart = 0;
    int64_t framesAtStart = 0;
    double sharesAtStart = 0;
    std::optional<int> vSyncInForce, targetInForce;
    int vSyncCount = 0;

    static inline int controllerCount = 0;
};

} // namespace app
