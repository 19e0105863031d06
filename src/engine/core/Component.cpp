/*
 * Runs a component's switching on and off, its teardown and its routines. Callbacks and routine
 * steps go through Guarded, so a failure in one does not skip the bookkeeping after it. Routines
 * are marked as stopped first and erased only when none is in the middle of a step, which keeps
 * indices valid while routines start or stop one another. Most calls reach through ownerNode, so
 * the component must already be attached to a node.
 */
#include "engine/core/Component.h"

#include "engine/core/Format.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <limits>

namespace engine {

Component::~Component() = default;

Scene& Component::GetScene() const {
    return ownerNode->GetScene();
}
const Time& Component::GetTime() const {
    return ownerNode->GetScene().GetTime();
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabledSelf && ownerNode->ActiveInHierarchy();
}

// On a hidden node only the flag changes and no callback runs. The flag is set first, so the
// callback already sees the new state.
void Component::SetEnabled(bool value) {
    if (enabledSelf == value || !IsAlive()) return;
    enabledSelf = value;
    if (!ownerNode->ActiveInHierarchy()) return;
    if (value)
        Guarded([this] { OnEnable(); });
    else
        Guarded([this] { OnDisable(); });
}

// OnDisable runs only if the component was active until now, and routines are stopped before
// OnDestroy. The handle goes last, after both callbacks.
void Component::TearDown(bool wasActive) {
    if (wasActive && enabledSelf) Guarded([this] { OnDisable(); });
    StopAllRoutines();
    Guarded([this] { OnDestroy(); });
    InvalidateHandle();
}

void Component::Destroy() {
    if (!IsAlive()) return;
    TearDown(ownerNode->ActiveInHierarchy());
    auto& list = ownerNode->components;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; otherwise erasing the entry would delete this
    // object while its own method is still running.
    std::unique_ptr<Component> self = std::move(*it);
    list.erase(it);
    ownerNode->componentLookups.clear();
    ownerNode->GetScene().Free(std::move(self));
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !ownerNode->ActiveInHierarchy()) {
        Log::Warning(Format("A routine cannot start on the hidden node '{0}'.", ownerNode->Name()));
        return 0;
    }
    const RoutineId id = nextRoutineId++;
    runningRoutines.push_back({id, std::move(routine)});
    // The first step runs at once. A routine that finishes in it is already gone when the id is
    // returned; ids start at 1, so 0 can only mean failure.
    StepRoutine(runningRoutines.size() - 1);
    CompactRoutines();
    return id;
}

void Component::StepRoutine(size_t index) {
    if (runningRoutines[index].stopped) return;
    // The routine may start others (the list grows and moves) or stop ours (entries are only
    // marked while routineDepth > 0), so it runs out of the list and goes back by index.
    Routine routine = std::move(runningRoutines[index].routine);
    // Stays false if the step fails, so a failing routine is stopped rather than stepped again.
    bool running = false;
    ++routineDepth;
    Guarded([&] { running = routine.Step(GetTime()); });
    --routineDepth;
    runningRoutines[index].routine = std::move(routine);
    if (!running) runningRoutines[index].stopped = true;
}

void Component::StepRoutines() {
    // The count is fixed up front: routines started during this pass have had their first step in
    // StartRoutine and wait for the next pass.
    const size_t count = runningRoutines.size();
    for (size_t i = 0; i < count; ++i)
        StepRoutine(i);
    CompactRoutines();
}

void Component::CompactRoutines() {
    if (routineDepth == 0) std::erase_if(runningRoutines, [](const RunningRoutine& r) { return r.stopped; });
}

void Component::StopRoutine(RoutineId id) {
    for (RunningRoutine& r : runningRoutines)
        if (r.id == id) r.stopped = true;
    CompactRoutines();
}

void Component::StopAllRoutines() {
    for (RunningRoutine& r : runningRoutines)
        r.stopped = true;
    CompactRoutines();
}

double Component::RoutinesWakeTime() const {
    // Infinity means that no routine is waiting to run.
    double wake = std::numeric_limits<double>::infinity();
    for (const RunningRoutine& r : runningRoutines)
        if (!r.stopped) wake = std::min(wake, r.routine.WakeTime());
    return wake;
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(runningRoutines.begin(), runningRoutines.end(),
                                             [](const auto& r) { return !r.stopped; }));
}

} // namespace engine
