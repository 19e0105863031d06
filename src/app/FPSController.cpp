/*
 * Turns the votes of other components into a synchronisation count and a target frame rate, and
 * measures what the frame loop really does. Each update first applies the current mode, then
 * closes the measure if its time is up, then refreshes the label, so the label's colour shows the
 * count chosen in the same frame. Votes are kept in one map for each kind, keyed by the voter's
 * address.
 */
#include "app/FPSController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/FramePacing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace app {

FPSController::FPSController(engine::device::FramePacing& pacing_, engine::Image* backgroundImage,
                             engine::Label* textFPS)
    : BackgroundImage(backgroundImage), TextFPS(textFPS), pacing(pacing_) {}

void FPSController::Awake() {
    EnsureNotNull(BackgroundImage, TextFPS);
    // Two controllers would take turns at the platform's settings; both still work.
    if (++controllerCount > 1)
        engine::Log::Error(engine::Format("There is more than one FPSController ({0}); this one is on {1}",
                                          controllerCount, GetNodeHierarchyPath()));
}

void FPSController::OnDestroy() {
    --controllerCount;
}

void FPSController::AddFPSVote(const engine::Object* voter, FPSVote vote, double durationSec) {
    // A Third vote is ignored and does not withdraw the voter's earlier votes; RemoveVotesOf does
    // that.
    if (!voter || vote == FPSVote::Third) return;
    Votes& votes = vote == FPSVote::Max ? votesForMaxFPS : votesForHalfFPS;
    // A repeated vote overwrites the expiry, even with an earlier one.
    votes[voter] = {engine::Ref<engine::Object>(const_cast<engine::Object*>(voter)),
                    GetTime().time + durationSec};
}

void FPSController::RemoveVotesOf(const engine::Object* voter) {
    votesForMaxFPS.erase(voter);
    votesForHalfFPS.erase(voter);
}

void FPSController::DropExpired(Votes& votes, double now) {
    // The comparison is strict, so a vote still counts at the exact moment of its expiry.
    std::erase_if(votes,
                  [now](const auto& entry) { return entry.second.expiry < now || !entry.second.voter; });
}

void FPSController::Update() {
    ApplyControlFunction();
    Measure();
    ShowMeasure();
}

void FPSController::Measure() {
    const double now = GetTime().time, span = now - measureStart;
    if (span < MEASURE_SEC) return;
    const int64_t frames = pacing.FramesBuilt() - framesAtStart;
    // Divides by the time that really passed, since a measure ends on the first frame past its
    // length: 63 frames in 1.05 s give 60.
    currentFPS = static_cast<float>(static_cast<double>(frames) / span);
    redrawnShare = frames > 0 ? static_cast<float>((pacing.RedrawnShares() - sharesAtStart) / frames) : 0;
    measureStart = now;
    framesAtStart = pacing.FramesBuilt();
    sharesAtStart = pacing.RedrawnShares();
}

void FPSController::ShowMeasure() {
    engine::Label* label = TextFPS.Get();
    if (!label || !label->GetNode().ActiveInHierarchy()) return;
    // The redrawn share tells what drawing costs, beside how often it happens.
    label->SetText(engine::Format("fps: {0}\nredrawn: {1}%", static_cast<int>(std::lround(currentFPS)),
                                  static_cast<int>(std::lround(redrawnShare * 100))));
    // The clamp keeps the index within the four colours.
    label->SetColor(vSyncColors[static_cast<size_t>(std::clamp(vSyncCount, 0, 3))]);
}

void FPSController::ApplyControlFunction() {
    const float refreshRate = pacing.DisplayRefreshRate();
    switch (Mode) {
    case ControlFPSMode::AutoVSyncFromVotes: {
        DropExpired(votesForMaxFPS, GetTime().time);
        DropExpired(votesForHalfFPS, GetTime().time);
        // On a 60 Hz display with only a Half vote the count is 2 and the target 60 / 2 = 30; a
        // Max vote beside it makes them 1 and 60. A 30 Hz display is under the default limit of 40
        // and gets count 1 whatever the votes.
        const int count = refreshRate < static_cast<float>(MaxFPSUnderRefreshRate) || !votesForMaxFPS.empty()
                              ? 1
                          : !votesForHalfFPS.empty() ? 2
                                                     : 3;
        ApplyToPlatform(count, 60 / count);
        break;
    }
    case ControlFPSMode::UseScreenRefreshRate:
        // A reported rate below the minimum, such as 0, is raised to 25.
        ApplyToPlatform(0, std::max(static_cast<int>(std::lround(refreshRate)), MIN_SCREEN_REFRESH_RATE));
        break;
    case ControlFPSMode::None:
        ApplyToPlatform(0, engine::device::FramePacing::DEFAULT_FRAME_RATE);
        break;
    }
}

void FPSController::ApplyToPlatform(int count, int targetFrameRate) {
    vSyncCount = count;
    // The platform is told only what changed.
    if (vSyncInForce != count) {
        // Both remembered settings start empty, so the first call sends both values.
        pacing.SetVSyncCount(count);
        vSyncInForce = count;
    }
    if (targetInForce != targetFrameRate) {
        pacing.SetTargetFrameRate(targetFrameRate);
        targetInForce = targetFrameRate;
    }
}

} // namespace app
