#pragma once
// Whether a frame loop may sleep after a frame: a still screen runs no frames until input comes or
// something is due. Both frame loops ask it, the desktop's (Run.cpp) and the page's (WebRun.cpp).

#include "engine/core/Scene.h"

namespace engine::sdl {

// How long the loop may sleep after this frame, in game seconds: 0 while anything moves (the
// picture changed, a finger or a mouse button is down: a press held still may still become a long
// press) or something is due within a frame; infinity when only input can change the picture.
double StillSeconds(const Scene& scene, bool pictureChanged, double frameSeconds);

} // namespace engine::sdl
