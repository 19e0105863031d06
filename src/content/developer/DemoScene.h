#pragma once
// The engine's demonstration scene (--demo): every kind of graphic on one screen, so that a
// reader can see the backend working in one screenshot.

#include "engine/core/Scene.h"
#include "engine/device/Services.h"

namespace content {

void BuildDemoScene(engine::Scene& scene, engine::device::Services& services);

} // namespace content
