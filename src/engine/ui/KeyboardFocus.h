#pragma once
// KeyboardFocus: menus, maps and dialogs by keys and pads. The arrows (a pad's d-pad or stick)
// move a focus from control to control by where they lie on the screen; Enter or Space (a pad's
// A) clicks the focused one the way a tap on it would. Escape stays the back key.
//
// The controls are whatever a tap could click: every shown node with a click handler that a press
// at its centre would reach, so a popup's backdrop shields the window beneath as it does from
// fingers, and items scrolled out of a scroll view count (focusing one scrolls it into view).
// The first key only shows the focus: the ring appears once a key has been used, round the
// focused control, and goes with the next touch or mouse press. While the game plays with the
// keys it claims them, frame by frame, and the focus leaves them alone.
//
// It lives on the canvas root beside the EventSystem, which makes its clicks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyRepeat.h"

#include <vector>

namespace engine {

class EventSystem;
class Node;

class KeyboardFocus : public Component {
public:
    // Layout units the ring stands out round the focused control.
    static constexpr float RING_MARGIN = 12;

    // The node drawn round the focused control, its pivot at its centre: a child of the canvas
    // drawn after everything else. Shown only while the keys lead.
    void SetRing(Node* node);
    // The keys are the game's in this frame and the next: the focus neither moves nor clicks.
    void ClaimKeys();

    Node* Focused() const { return focused.Get(); }
    bool RingShown() const;

protected:
    void Update() override;

private:
    void Navigate(GridStep step, bool confirm);
    // Every control a tap could click now, in tree order.
    std::vector<Node*> Controls() const;
    bool IsControl(Node& node) const;
    void Focus(Node* node);
    void PlaceRing();

    Ref<Node> focused, ring;
    KeyRepeat repeat;
    bool keysLead = false;
    int64_t claimedFrame = -2;
};

} // namespace engine
