#pragma once
// Node: one element of the scene tree. It owns its ordered children (child order is draw order)
// and its components, has a name, an active flag, and a rectangle:
//
//   size        = sizeDelta + (anchorMax - anchorMin) * parent size
//   pivot point = the anchor rectangle's point at `pivot`, plus anchoredPosition
//   local frame = origin at the pivot point; the node's rectangle spans -pivot * size .. (1 - pivot) * size
//   transform   = T(local position) * R(localRotation) * S(localScale), cached behind dirty flags
//
// Local rotation is in degrees about x, y and z (z turns in the plane; x and y tilt the node
// towards the viewer, seen without perspective, for tumbling effects). World space is the screen in
// pixels with y growing upwards.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Scene& GetScene() const { return *scene; }

    // ---- Hierarchy -----------------------------------------------------------------------------
    Node* Parent() const { return parent; }
    Node* AddChild(std::string childName);
    size_t ChildCount() const { return children.size(); }
    Node* Child(size_t index) const { return children[index].get(); }
    Node* FindChild(const std::string& childName) const;
    // Moves this node under another parent (at the end of its children). With keepScreenPosition
    // the pivot stays where it is on the screen.
    void SetParent(Node* newParent, bool keepScreenPosition = false);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const Node* ancestor) const;

    // Detaches at once (the parent no longer lists it, refs to it, its subtree and their
    // components read empty); the memory goes at the end of the frame.
    void Destroy();

    // ---- Activity ------------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // ---- Components ----------------------------------------------------------------------------
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* result = component.get();
        AttachComponent(std::move(component));
        return result;
    }
    // The same, with the new component's fields set by `configure` before it awakes: scene
    // builders hand a component its references this way, so its Awake sees them.
    template <class T, class Configure> T* AddComponentWith(Configure&& configure) {
        auto component = std::make_unique<T>();
        T* result = component.get();
        configure(*result);
        AttachComponent(std::move(component));
        return result;
    }
    template <class T> T* GetComponent() const {
        // The renderer asks every shown node for a few kinds every frame, and a dynamic_cast that
        // fails compares type names as strings: the answer is kept per kind until a component is
        // added or removed. A kept answer whose component is being torn down is looked up afresh.
        const std::type_info* kind = &typeid(T);
        const auto kept = std::find_if(componentLookups.begin(), componentLookups.end(),
                                       [kind](const ComponentLookup& lookup) { return lookup.kind == kind; });
        if (kept != componentLookups.end() && (!kept->owner || kept->owner->IsAlive()))
            return static_cast<T*>(kept->match);
        const auto [match, owner] = FindComponent<T>();
        const ComponentLookup lookup{kind, match, owner};
        if (kept != componentLookups.end())
            *kept = lookup;
        else
            componentLookups.push_back(lookup);
        return match;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent)
            if (T* match = n->GetComponent<T>()) return match;
        return nullptr;
    }
    size_t ComponentCount() const { return components.size(); }
    Component* ComponentAt(size_t index) const { return components[index].get(); }

    // ---- Rectangle -----------------------------------------------------------------------------
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    Vec2 SizeDelta() const { return sizeDelta; }
    Vec2 LocalScale() const { return localScale; }
    Vec3 LocalRotation() const { return localRotation; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    void SetLocalScale(float s) { SetLocalScale({s, s}); }
    void SetLocalRotation(Vec3 degrees);
    void SetLocalRotationZ(float degrees) { SetLocalRotation({0, 0, degrees}); }
    // Anchors, pivot and offsets in one go: stretched over the whole parent.
    void Stretch();

    // The rectangle's size in local units, and setting it whatever the anchors are.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // The rectangle in the node's own local frame (the pivot at the origin).
    Rect LocalRect() const;
    // Where the pivot lies in the parent's local frame; setting it moves the anchored position.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    // The pivot on the screen, in pixels.
    Vec2 Position() const;
    void SetPosition(Vec2 screenPosition);

    const Affine2& LocalToWorld() const;
    Vec2 LocalToScreen(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 ScreenToLocal(Vec2 screen) const { return LocalToWorld().Inverse().Apply(screen); }
    // The rectangle's corners on the screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> ScreenCorners() const;
    // The smallest axis-aligned screen rectangle holding the corners.
    Rect ScreenRect() const;
    // The accumulated scale of the node and its ancestors.
    Vec2 LossyScale() const;

private:
    friend class Scene;
    friend class Component;

    Node(Scene* scene, Node* parent, std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    // The first live component of the kind, and the component it is.
    template <class T> std::pair<T*, const Component*> FindComponent() const {
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsAlive())
                return {match, component.get()};
        return {nullptr, nullptr};
    }
    std::unique_ptr<Node> DetachChild(Node* child);
    void RefreshActive();
    void TearDown();
    void MarkDirty();
    void UpdateTransform() const;

    Scene* scene;
    Node* parent;
    std::string name;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    struct ComponentLookup {
        const std::type_info* kind;
        void* match; // the T* GetComponent<T> answered, or null
        const Component* owner;
    };
    mutable std::vector<ComponentLookup> componentLookups; // emptied when components change
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool tornDown = false;

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0}, sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    Vec3 localRotation{};

    mutable bool dirty = true;
    mutable Vec2 size;
    mutable Vec2 localPosition;
    mutable Affine2 localToWorld;
};

} // namespace engine
