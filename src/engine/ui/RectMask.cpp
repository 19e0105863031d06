/*
 * Reports where the mask's node lies on the screen right now.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Node.h"

namespace engine {

Rect RectMask::ScreenClip() const {
    return GetNode().ScreenRect();
}

} // namespace engine
