#pragma once
// RectMask: clips the node's subtree to the node's rectangle on the screen (axis-aligned, so a
// turned mask clips to the box around it). The renderer clips drawing with it and pointer hits
// outside it miss everything inside, so what is cut away can neither be seen nor pressed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask : public Component {
public:
    // The clip rectangle in screen pixels.
    Rect ScreenClip() const;
};

} // namespace engine
