/*
 * Keeps the scene tree in order: who owns a node, whether it is active, and where its rectangle
 * lies. Layout setters store a value and mark the subtree dirty; the next read runs
 * UpdateTransform, which brings the ancestors up to date first and then caches size, position and
 * matrix. Changes of activity flow down from parent to children, telling the enabled components on
 * the way. Destroying a node detaches it at once, tears its subtree down and hands the memory to
 * the scene.
 */
#include "engine/core/Node.h"

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {
// Callbacks may add or remove children and components, so they are walked from a snapshot.
template <class T> std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
    // Weak refs instead of raw pointers: an item destroyed by an earlier callback reads empty and
    // is skipped, and one added meanwhile is not visited.
    std::vector<Ref<T>> refs;
    refs.reserve(list.size());
    for (const auto& item : list)
        refs.emplace_back(item.get());
    return refs;
}
} // namespace

// Takes over the parent's activity directly, as a new node has no components to notify yet. The
// root has no parent and starts active.
Node::Node(Scene* scene_, Node* parent_, std::string name_)
    : scene(scene_), parent(parent_), name(std::move(name_)),
      activeInHierarchy(!parent_ || parent_->activeInHierarchy) {}

Node::~Node() = default;

// ---- Hierarchy ---------------------------------------------------------------------------------

Node* Node::AddChild(std::string childName) {
    if (!IsAlive()) throw std::logic_error("Cannot add a child to a destroyed node.");
    children.emplace_back(new Node(scene, this, std::move(childName)));
    return children.back().get();
}

// Looks at direct children only; among equal names the first in child order wins.
Node* Node::FindChild(const std::string& childName) const {
    for (const auto& child : children)
        if (child->name == childName) return child.get();
    return nullptr;
}

// The child must be in the list, since the search result is used unchecked. Its parent pointer is
// left as it was, for the caller to update.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    const auto it =
        std::find_if(children.begin(), children.end(), [child](const auto& c) { return c.get() == child; });
    std::unique_ptr<Node> owned = std::move(*it);
    children.erase(it);
    return owned;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent; n; n = n->parent)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* newParent, bool keepScreenPosition) {
    if (!parent) throw std::logic_error("The scene root cannot move.");
    if (!newParent || newParent == this || newParent->IsDescendantOf(this) || &newParent->GetScene() != scene)
        throw std::logic_error("A node cannot move under itself, its own subtree or another scene.");
    // Read before the move, because afterwards the position would be worked out from the new
    // parent.
    const Vec2 screenPosition = Position();
    newParent->children.push_back(parent->DetachChild(this));
    parent = newParent;
    MarkDirty();
    if (keepScreenPosition) SetPosition(screenPosition);
    // Comes last so that OnEnable and OnDisable see the node in its final place.
    RefreshActive();
}

size_t Node::SiblingIndex() const {
    if (!parent) return 0;
    const auto& list = parent->children;
    return static_cast<size_t>(
        std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; }) -
        list.begin());
}

void Node::SetSiblingIndex(size_t index) {
    if (!parent) return;
    auto& list = parent->children;
    std::unique_ptr<Node> self = parent->DetachChild(this);
    // The index counts the list without this node: in A, B, C, moving A to 1 gives B, A, C. Larger
    // values are cut to the end, which SetAsLastSibling relies on.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent) SetSiblingIndex(parent->children.size());
}

void Node::Destroy() {
    // tornDown also covers a callback that calls Destroy again during the teardown, while the
    // handle is still valid.
    if (!IsAlive() || tornDown) return;
    if (!parent) throw std::logic_error("The scene root cannot be destroyed.");
    // Detached before the teardown, so its callbacks no longer find the node among its parent's
    // children; the parent pointer is cleared only afterwards, so they can still walk upwards.
    std::unique_ptr<Node> self = parent->DetachChild(this);
    TearDown();
    parent = nullptr;
    scene->Free(std::move(self));
}

// Components go first, then the children, and the node's own handle last, so refs to this node
// still resolve while its parts are torn down. The activity flag is cleared before that, and
// components get its earlier value as an argument.
void Node::TearDown() {
    tornDown = true;
    const bool wasActive = activeInHierarchy;
    activeInHierarchy = false;
    for (const Ref<Component>& c : Snapshot(components))
        if (Component* component = c.Get()) component->TearDown(wasActive);
    for (const Ref<Node>& child : Snapshot(children))
        if (Node* n = child.Get()) n->TearDown();
    InvalidateHandle();
}

// ---- Activity ----------------------------------------------------------------------------------

void Node::SetActive(bool value) {
    if (activeSelf == value || !IsAlive()) return;
    activeSelf = value;
    RefreshActive();
}

void Node::RefreshActive() {
    // A child switched off by itself stays inactive when its parent turns active, and the walk
    // stops there because nothing changed.
    const bool now = activeSelf && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy || tornDown) return;
    activeInHierarchy = now;
    for (const Ref<Component>& ref : Snapshot(components)) {
        Component* c = ref.Get();
        // A callback may switch the node back. That nested call has already told the components
        // about the newer state, so the rest of this walk must not report the old one.
        if (!c || !c->enabledSelf || activeInHierarchy != now) continue;
        if (now) {
            Guarded([c] { c->OnEnable(); });
        } else {
            c->StopAllRoutines();
            Guarded([c] { c->OnDisable(); });
        }
    }
    for (const Ref<Node>& child : Snapshot(children))
        if (Node* n = child.Get()) n->RefreshActive();
}

// ---- Components --------------------------------------------------------------------------------

void Node::AttachComponent(std::unique_ptr<Component> component) {
    if (!IsAlive()) throw std::logic_error("Cannot add a component to a destroyed node.");
    Component* c = component.get();
    // Set before Awake, so the component can already reach its node there.
    c->ownerNode = this;
    components.push_back(std::move(component));
    // Kept answers include "none found", which would hide the new component.
    componentLookups.clear();
    Guarded([c] { c->Awake(); });
    // Checked after Awake, which runs even on an inactive node and may itself change the activity.
    if (c->IsActiveAndEnabled()) Guarded([c] { c->OnEnable(); });
}

// ---- Rectangle ---------------------------------------------------------------------------------

void Node::MarkDirty() {
    // A clean node always has a clean parent, so a dirty node's subtree is already dirty.
    if (dirty) return;
    dirty = true;
    for (const auto& child : children)
        child->MarkDirty();
}

void Node::SetAnchorMin(Vec2 v) {
    anchorMin = v, MarkDirty();
}
void Node::SetAnchorMax(Vec2 v) {
    anchorMax = v, MarkDirty();
}
void Node::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min, anchorMax = max, MarkDirty();
}
void Node::SetPivot(Vec2 v) {
    pivot = v, MarkDirty();
}
void Node::SetAnchoredPosition(Vec2 v) {
    anchoredPosition = v, MarkDirty();
}
void Node::SetSizeDelta(Vec2 v) {
    sizeDelta = v, MarkDirty();
}
void Node::SetLocalScale(Vec2 v) {
    localScale = v, MarkDirty();
}
void Node::SetLocalRotation(Vec3 degrees) {
    localRotation = degrees, MarkDirty();
}

// Size offsets of zero between full anchors make the size equal to the parent's. Scale and
// rotation stay as they are.
void Node::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
    MarkDirty();
}

void Node::UpdateTransform() const {
    if (!dirty) return;
    Vec2 parentSize = {0, 0};
    Vec2 parentOrigin = {0, 0}; // the parent rectangle's lower-left corner in its local frame
    Affine2 parentToWorld;
    if (parent) {
        // The parent must be clean before this node is, as MarkDirty stops at nodes that are
        // already dirty.
        parent->UpdateTransform();
        parentSize = parent->size;
        parentOrigin = -parent->pivot.Scaled(parent->size);
        parentToWorld = parent->localToWorld;
    }
    const Vec2 anchorSpan = (anchorMax - anchorMin).Scaled(parentSize);
    size = sizeDelta + anchorSpan;
    // Example on one axis: parent size 200 with pivot 0.5, anchors 0.25 and 0.75, sizeDelta -20,
    // pivot 0.5, anchoredPosition 5. The span is 100, the size 80 and the position -100 + 50 + 50
    // + 5 = 5.
    localPosition = parentOrigin + anchorMin.Scaled(parentSize) + anchorSpan.Scaled(pivot) + anchoredPosition;

    // The upper-left 2 x 2 of the rotation about z, then x, then y: an orthographic view of a tilt.
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(localRotation.x * toRadians), sx = std::sin(localRotation.x * toRadians);
    const float cy = std::cos(localRotation.y * toRadians), sy = std::sin(localRotation.y * toRadians);
    const float cz = std::cos(localRotation.z * toRadians), sz = std::sin(localRotation.z * toRadians);
    // The first pair is where the local x axis lands, the second pair the y axis. A z of 90 gives
    // about (0, 1) and (-1, 0), a quarter turn anticlockwise; an x of 60 alone halves the height.
    const Affine2 rotation{cy * cz + sy * sx * sz, cx * sz, sy * sx * cz - cy * sz, cx * cz, 0, 0};

    // Applied from right to left: scale, rotate, move to the pivot point, then the parent's
    // transform.
    localToWorld =
        parentToWorld * Affine2::Translation(localPosition) * rotation * Affine2::Scale(localScale);
    dirty = false;
}

Vec2 Node::Size() const {
    UpdateTransform();
    return size;
}

void Node::SetSize(Vec2 value) {
    UpdateTransform();
    // Size follows sizeDelta one for one, so adding the difference is enough: at size 80 with
    // sizeDelta -20, asking for 100 gives sizeDelta 0.
    SetSizeDelta(sizeDelta + (value - size));
}

Rect Node::LocalRect() const {
    UpdateTransform();
    const Vec2 min = -pivot.Scaled(size);
    return {min.x, min.y, size.x, size.y};
}

Vec2 Node::LocalPosition() const {
    UpdateTransform();
    return localPosition;
}

void Node::SetLocalPosition(Vec2 position) {
    UpdateTransform();
    SetAnchoredPosition(anchoredPosition + (position - localPosition));
}

Vec2 Node::Position() const {
    return LocalToWorld().Apply({0, 0});
}

void Node::SetPosition(Vec2 screenPosition) {
    // The root has no parent frame to convert into; its local position is already in screen
    // pixels.
    if (!parent) {
        SetAnchoredPosition(anchoredPosition + (screenPosition - Position()));
        return;
    }
    SetLocalPosition(parent->ScreenToLocal(screenPosition));
}

const Affine2& Node::LocalToWorld() const {
    UpdateTransform();
    return localToWorld;
}

std::array<Vec2, 4> Node::ScreenCorners() const {
    const Rect r = LocalRect();
    const Affine2& m = LocalToWorld();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

// A rotated node gets a larger box: a 100 x 100 square turned by 45 degrees yields about 141 x
// 141.
Rect Node::ScreenRect() const {
    const auto corners = ScreenCorners();
    Vec2 min = corners[0], max = corners[0];
    for (const Vec2& p : corners) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::FromMinMax(min, max);
}

Vec2 Node::LossyScale() const {
    const Affine2& m = LocalToWorld();
    // The lengths of the transformed axes, so turning in the plane does not change them and
    // mirroring is lost: a scale of (-2, 3) reads (2, 3).
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

} // namespace engine
