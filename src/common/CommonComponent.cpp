/*
 * Builds readable node paths for error messages, runs delayed calls as routines and empties a node
 * of its children.
 */
#include "common/CommonComponent.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <vector>

namespace common {

std::string GetNodeHierarchyPath(const Node& node) {
    // The scene's own root is the screen, not part of the game's tree.
    std::vector<const Node*> chain;
    // Stops at the node without a parent and leaves it out, so the root itself gives an empty
    // path.
    for (const Node* n = &node; n && n->Parent(); n = n->Parent())
        chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += " / ";
        path += (*it)->Name();
    }
    return path;
}

std::string CommonComponent::GetNodeHierarchyPath() const {
    return common::GetNodeHierarchyPath(GetNode());
}

void CommonComponent::LogMissing(int position) const {
    engine::Log::Error(engine::Format("ERROR-1001  -  EnsureNotNull(params[{0}]) = null  in  {1}", position,
                                      GetNodeHierarchyPath()));
}

namespace {
// By value, so the action lives in the coroutine's frame through the wait; a reference could
// dangle.
engine::Routine CallAfter(double seconds, std::function<void()> action) {
    co_await engine::Wait{seconds};
    action();
}
} // namespace

engine::RoutineId CommonComponent::ExecuteAfter(double seconds, std::function<void()> action) {
    return StartRoutine(CallAfter(seconds, std::move(action)));
}

void CommonComponent::DestroyChildren(Node& parent) {
    // The loop ends only because Destroy takes the child off the parent's list, so child 0 is a
    // new one each round.
    while (parent.ChildCount() > 0) {
        Node* child = parent.Child(0);
        child->SetActive(false);
        child->Destroy();
    }
}

} // namespace common
