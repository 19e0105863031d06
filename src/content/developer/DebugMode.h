#pragma once
// The developer's things (the parameter view, the debug graphics over the table, the test buttons
// of the play screen and the map) show in debug mode only: the application object's debug flag,
// which --debug sets at start and a long press on the main menu's title flips on development
// devices. A player never sees them.

#include "common/CommonComponent.h"

namespace content {

// The application object exists and its debug flag is on.
bool IsDebugMode();

// Keeps `target` shown exactly while debug mode is on. It lies on a node that stays shown (the
// target's parent, say), so it keeps watching while the target is hidden.
class ShownInDebugMode : public common::CommonComponent {
public:
    explicit ShownInDebugMode(engine::Node& target_) : target(&target_) {}

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();

    engine::Ref<engine::Node> target;
};

} // namespace content
