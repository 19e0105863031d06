#pragma once
// Component: behaviour attached to a node. The lifecycle, all called by the engine and guarded:
//   Awake      once, when the component is added (its node is set by then; the constructor has
//              no node yet)
//   OnEnable   when it becomes active: its node shown in the hierarchy and the component enabled
//   Start      once, before its first Update
//   Update     once per frame while active
//   OnDisable  when it stops being active (hiding the node also stops its routines)
//   OnDestroy  when it, or its node, is destroyed

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;
class Scene;

using RoutineId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *ownerNode; }
    Scene& GetScene() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    // Enabled and on a node that is shown in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Detaches at once (refs read empty from now on); the memory goes at the end of the frame.
    void Destroy();

    // Runs the routine up to its first wait now, then once per frame. A routine cannot start on a
    // hidden node (it would be stopped at once): that logs a warning and returns 0.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;

    struct RunningRoutine {
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };

    void StepRoutines();
    void StepRoutine(size_t index);
    double RoutinesWakeTime() const; // the earliest of Routine::WakeTime()
    void CompactRoutines();
    // Disable, stop, destroy callbacks and the handle; shared by Destroy() and node teardown.
    void TearDown(bool wasActive);

    Node* ownerNode = nullptr;
    bool enabledSelf = true;
    bool startCalled = false;
    std::vector<RunningRoutine> runningRoutines;
    RoutineId nextRoutineId = 1;
    int routineDepth = 0; // > 0 while one of our runningRoutines runs; stopped ones are removed after
};

} // namespace engine
