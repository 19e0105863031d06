#pragma once
// CommonComponent: the base of every component of the game. It adds the scene-reference check,
// node paths for messages, delayed calls and the node-building helpers.

#include "engine/core/Component.h"
#include "engine/core/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace common {

using engine::Component;
using engine::Node;
using engine::Ref;

// True when the object is absent or already destroyed.
template <class T> bool IsNullSafe(const Ref<T>& ref) {
    return !ref;
}
// Objects of the tree may also be destroyed; anything else (a sound clip) only be absent.
template <class T> bool IsNullSafe(const T* object) {
    if constexpr (std::is_base_of_v<engine::Object, T>)
        return object == nullptr || !object->IsAlive();
    else
        return object == nullptr; // a clip or a record: no lifetime of its own to ask about
}
// An asset named by the scene (a picture): missing when no name was given.
inline bool IsNullSafe(const std::string& asset) {
    return asset.empty();
}
inline bool IsNullSafe(std::nullptr_t) {
    return true;
}

class CommonComponent : public Component {
public:
    // Logs "ERROR-1001 ..." for every missing (absent or destroyed) object, by its position from 0.
    // It stops nothing: components call it when they are made, with the references they need.
    template <class... Objects> void EnsureNotNull(const Objects&... objects) const {
        int position = 0;
        ((IsNullSafe(objects) ? LogMissing(position++) : void(++position)), ...);
    }
    // The same check over a list set up with the scene, by index.
    template <class List> void EnsureNotNullEach(const List& objects) const {
        int position = 0;
        for (const auto& object : objects)
            IsNullSafe(object) ? LogMissing(position++) : void(++position);
    }

    // "Root / Parent / Node": the names of the ancestors from the top down, then the node's own.
    std::string GetNodeHierarchyPath() const;

    // Calls the action once, after the given game time, unless this component's node is hidden or
    // destroyed before.
    engine::RoutineId ExecuteAfter(double seconds, std::function<void()> action);

    // Hides each node, or the node of each component.
    template <class... Objects> static void SetInactive(Objects*... objects) { (HideNodeOf(objects), ...); }

    // Makes a node named `name` under `parent` with a T on it, at scale 1 and local position 0. With
    // a size the rectangle gets that size around the parent's centre; without one it is stretched
    // over the whole parent.
    template <class T>
    static T* CreateNodeWith(std::string name, Node& parent, std::optional<engine::Vec2> size = {}) {
        Node* node = parent.AddChild(std::move(name));
        if (size) {
            node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            node->SetPivot({0.5f, 0.5f});
            node->SetSizeDelta(*size);
        } else {
            node->Stretch();
        }
        node->SetLocalScale(1);
        node->SetLocalPosition({0, 0});
        return node->AddComponent<T>();
    }
    template <class T>
    static T* CreateNodeWith(std::string name, const Component& parent,
                             std::optional<engine::Vec2> size = {}) {
        return CreateNodeWith<T>(std::move(name), parent.GetNode(), size);
    }

    // Removes every child at once: each is hidden, detached and destroyed.
    static void DestroyChildren(Node& parent);
    static void DestroyChildren(const Component& parent) { DestroyChildren(parent.GetNode()); }

private:
    void LogMissing(int position) const;
    static void HideNodeOf(Node* node) {
        if (node) node->SetActive(false);
    }
    static void HideNodeOf(const Component* component) {
        if (component) component->GetNode().SetActive(false);
    }
};

std::string GetNodeHierarchyPath(const Node& node);

} // namespace common
