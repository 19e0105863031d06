#pragma once
// EventSystem: turns the frame's input snapshot into pointer events (see PointerEvents.h). The
// game puts one on its canvas root; as a component there it runs before every update beneath it,
// so controls see this frame's presses in this frame. Each finger and the left mouse button is a
// pointer of its own. A press goes to the topmost shown graphic under it that catches pointers
// (raycastTarget), found in reverse draw order; that graphic shields everything beneath it, and a
// point that a RectMask cuts away is on nothing inside the mask. Group alpha plays no part: a
// faded-out catcher still catches until it is hidden.
//
// The backend must not report the mouse events a system makes up from touches, or every tap
// would press twice.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

class Node;

class EventSystem : public Component {
public:
    // How far (pixels) a press may move and still click; past it, it drags.
    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold = pixels; }

    // The topmost shown graphic under the screen point that catches pointers, or null. Through
    // masks, what a mask cuts away counts as under the point too (an item scrolled out of view).
    static Graphic* Raycast(Node& root, Vec2 screenPoint, bool throughMasks = false);
    // The node whose click handlers a press at the point would reach, or null.
    static Node* ClickTargetAt(Node& root, Vec2 screenPoint, bool throughMasks = false);

    // A press let go at once at the point, as a quick tap there: a key presses the focused control
    // this way, so that it is a click in every way a tap is.
    void Click(Vec2 screenPoint);

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Pointer {
        int id = 0;
        Vec2 position, pressPosition;
        Ref<Node> upTarget, clickTarget, dragTarget; // chosen at the press
        bool dragUsesThreshold = true;
        bool clickable = true; // until it moves past the threshold
        bool dragging = false;
        bool seen = false; // mentioned by this frame's snapshot
    };
    enum class Phase { Began, Moved, Ended, Canceled };

    void Handle(int id, Vec2 position, Phase phase);
    void Press(int id, Vec2 position);
    void Move(Pointer& pointer, Vec2 position);
    void Release(int id, bool mayClick);
    void Scroll(Vec2 position, Vec2 steps);
    void CancelAll();
    Pointer* Find(int id);

    int pixelDragThreshold = 10;
    std::vector<Pointer> pointers;
    bool updating = false;
    bool cancelRequested = false; // disabled from inside one of our own events
};

} // namespace engine
