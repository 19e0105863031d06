/*
 * Moves a focus between clickable nodes by key or pad and clicks the focused one through the
 * EventSystem. Each update first settles whether the pointer has taken over, then turns the held
 * direction into a step, navigates, replaces a focus that can no longer be clicked, and places the
 * ring last. The candidates are gathered from the scene tree each time they are needed, so no
 * stored list has to follow changes in the tree.
 */
#include "engine/ui/KeyboardFocus.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool PointerUsed(const InputSnapshot& input) {
    const MouseState& m = input.mouse;
    const auto any = [](const std::array<bool, 3>& buttons) {
        return std::find(buttons.begin(), buttons.end(), true) != buttons.end();
    };
    // Mouse movement alone doesn't count, so a nudged mouse leaves the ring up.
    return !input.touches.empty() || any(m.pressed) || m.wheel != Vec2{};
}

bool HasClickHandler(const Node& node) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* component = node.ComponentAt(i);
        if (component->IsActiveAndEnabled() && dynamic_cast<const IPointerClickHandler*>(component))
            return true;
    }
    return false;
}

void CollectClickable(Node& node, std::vector<Node*>& out) {
    // Returning here skips the whole subtree beneath an inactive node.
    if (!node.ActiveInHierarchy()) return;
    if (HasClickHandler(node)) out.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        CollectClickable(*node.Child(i), out);
}

Vec2 Centre(const Node& node) {
    return node.ScreenRect().Center();
}

} // namespace

void KeyboardFocus::SetRing(Node* node) {
    ring = node;
    if (node) node->SetActive(false);
}

void KeyboardFocus::ClaimKeys() {
    claimedFrame = GetScene().GetTime().frameCount;
}

bool KeyboardFocus::RingShown() const {
    const Node* node = ring.Get();
    return node && node->ActiveSelf();
}

void KeyboardFocus::Update() {
    const InputSnapshot& input = GetScene().Input();
    if (PointerUsed(input)) keysLead = false;
    const int64_t frame = GetScene().GetTime().frameCount;
    const KeyboardState& keys = input.keyboard;

    GridStep held;
    bool fresh = false, confirm = false;
    // A claim made in frame 10 blocks frames 10 and 11, and keys are read again in 12. The initial
    // -2 lets frame 0 through. While claimed, the repeat is still fed, with no direction held.
    if (claimedFrame < frame - 1) {
        held = HeldDirection(keys, Key::Up, Key::Down, Key::Left, Key::Right);
        fresh = keys.Pressed(Key::Up) || keys.Pressed(Key::Down) || keys.Pressed(Key::Left) ||
                keys.Pressed(Key::Right);
        confirm = keys.Pressed(Key::Enter) || keys.Pressed(Key::Space);
        for (const PadState& pad : input.pads) {
            // The keyboard's direction wins over the pads, and an earlier pad's over a later
            // one's.
            if (held.None()) held = HeldDirection(pad);
            confirm = confirm || pad.Pressed(PadButton::A);
        }
    }
    const GridStep step = repeat.Next(held, fresh, GetScene().GetTime().time);
    if (!step.None() || confirm) Navigate(step, confirm);
    // A popup that opened over the focused control takes the focus to its own.
    if (keysLead && (!focused || !IsControl(*focused))) {
        const std::vector<Node*> controls = Controls();
        Focus(controls.empty() ? nullptr : controls.front());
    }
    PlaceRing();
}

void KeyboardFocus::Navigate(GridStep step, bool confirm) {
    const std::vector<Node*> controls = Controls();
    Node* current = focused.Get();
    // A focus that has been hidden or covered counts as none, so the key picks a new start instead
    // of moving from it.
    if (current && std::find(controls.begin(), controls.end(), current) == controls.end()) current = nullptr;
    if (!keysLead || !current) {
        // The first key shows where the focus is; the next ones move it or click.
        keysLead = true;
        Focus(current ? current : (controls.empty() ? nullptr : controls.front()));
        return;
    }
    if (!step.None()) {
        // The nearest control on the way the arrow points, a sideways offset counting double.
        const Vec2 from = Centre(*current), way{static_cast<float>(step.x), static_cast<float>(step.y)};
        Node* best = nullptr;
        float bestScore = std::numeric_limits<float>::infinity();
        for (Node* control : controls) {
            const Vec2 d = Centre(*control) - from;
            // Distance along the arrow; dividing by the length keeps diagonal steps in the same
            // units as straight ones.
            const float along = (d.x * way.x + d.y * way.y) / way.Length();
            // Drops controls behind, level with or less than one unit ahead of the current one.
            if (control == current || along < 1) continue;
            // The sideways part by Pythagoras; rounding could make the difference slightly
            // negative, hence the max before the root.
            const float aside = std::sqrt(std::max(0.0f, d.SqrMagnitude() - along * along));
            // Lowest score wins. For a step right, an offset of (100, 0) scores 100 and beats (60,
            // 30), which scores 60 + 2 * 30 = 120. On a tie the earlier control in tree order
            // stays.
            if (const float score = along + 2 * aside; score < bestScore) {
                best = control;
                bestScore = score;
            }
        }
        if (best) Focus(best);
    } else if (confirm) {
        // Reached only without a step, so a direction and a confirm in the same frame move the
        // focus and don't click.
        if (EventSystem* events = GetNode().GetComponent<EventSystem>()) events->Click(Centre(*current));
    }
}

std::vector<Node*> KeyboardFocus::Controls() const {
    std::vector<Node*> clickable;
    CollectClickable(GetScene().Root(), clickable);
    std::erase_if(clickable, [this](Node* node) { return !IsControl(*node); });
    return clickable;
}

// The cheap checks come first, as the hit test starts from the scene root.
bool KeyboardFocus::IsControl(Node& node) const {
    return node.ActiveInHierarchy() && HasClickHandler(node) &&
           EventSystem::ClickTargetAt(GetScene().Root(), Centre(node), true) == &node;
}

void KeyboardFocus::Focus(Node* node) {
    focused = node;
    if (!node) return;
    // Only the nearest enabled scroll view above the node jumps; the search stops there.
    for (Node* up = node->Parent(); up; up = up->Parent())
        if (auto* view = up->GetComponent<ScrollView>(); view && view->IsActiveAndEnabled()) {
            view->JumpToChild(*node);
            break;
        }
}

void KeyboardFocus::PlaceRing() {
    Node* node = ring.Get();
    if (!node) return;
    const Node* target = focused.Get();
    const bool shown = keysLead && target && target->ActiveInHierarchy();
    if (node->ActiveSelf() != shown) node->SetActive(shown);
    if (!shown) return;
    const Rect box = target->ScreenRect();
    const Vec2 scale = node->Parent() ? node->Parent()->LossyScale() : Vec2{1, 1};
    node->SetPosition(box.Center());
    // The box is in screen units, so dividing by the parent's scale gives the size in the parent's
    // units. A box 200 wide under a scale of 2 makes a ring 100 + 2 * 12 = 124 wide.
    node->SetSize(Vec2{box.width / scale.x, box.height / scale.y} + Vec2{2, 2} * RING_MARGIN);
}

} // namespace engine
