/*
 * Runs the scene tree one frame at a time. Step advances the clock, flattens the active part of
 * the tree into weak references, and makes separate passes over that list for starting, updating
 * and routines. Objects given up during the frame are kept until its end. Afterwards NextWakeTime
 * walks the live tree to tell when the next frame is due.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"

#include <algorithm>

namespace engine {

Scene::Scene(Vec2 screenSize_) : root(new Node(this, nullptr, "")) {
    root->SetAnchors({0, 0}, {0, 0});
    root->SetPivot({0, 0});
    SetScreenSize(screenSize_);
}

Scene::~Scene() {
    // The tree is torn down while the root still exists, and objects waiting in destroyed are
    // deleted before the root itself.
    root->TearDown();
    destroyed.clear();
    root.reset();
}

void Scene::SetScreenSize(Vec2 pixels) {
    // A minimised or 1 x 1 window still lays out: sizes never reach zero.
    pixels = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
    if (pixels == screenSize) return;
    screenSize = pixels;
    root->SetSizeDelta(pixels);
    ScreenSizeChanged.Invoke(pixels);
}

void Scene::CollectComponents(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    // Disabled components are collected too: an earlier component may enable one before its turn
    // comes.
    for (const auto& component : node.components)
        frameComponents.emplace_back(component.get());
    for (const auto& child : node.children)
        CollectComponents(*child);
}

void Scene::Step(float seconds) {
    time.deltaTime = std::clamp(seconds, 0.0f, Time::MAX_FRAME_SECONDS);
    time.time += time.deltaTime;
    ++time.frameCount;
    requestedFrame = std::numeric_limits<double>::infinity();

    frameComponents.clear();
    CollectComponents(*root);
    for (const Ref<Component>& ref : frameComponents) {
        Component* c = ref.Get();
        if (c && !c->startCalled && c->IsActiveAndEnabled()) {
            // Set before the call, so Start is not called twice whatever happens inside it.
            c->startCalled = true;
            Guarded([c] { c->Start(); });
        }
    }
    for (const Ref<Component>& ref : frameComponents) {
        Component* c = ref.Get();
        if (c && c->startCalled && c->IsActiveAndEnabled()) Guarded([c] { c->Update(); });
    }
    for (const Ref<Component>& ref : frameComponents) {
        Component* c = ref.Get();
        // Unlike Update, routines need only an active node: neither startCalled nor the
        // component's own enabled state is asked.
        if (c && c->GetNode().ActiveInHierarchy()) c->StepRoutines();
    }
    destroyed.clear();
}

double Scene::NextWakeTime() const {
    // The whole shown tree, so that a routine started in the last frame on a node made during it
    // counts too; a hidden node's routines do not run.
    double wake = requestedFrame;
    const auto visit = [&wake](const Node& node, const auto& self) -> void {
        if (!node.ActiveInHierarchy()) return;
        for (const auto& component : node.components)
            wake = std::min(wake, component->RoutinesWakeTime());
        for (const auto& child : node.children)
            self(*child, self);
    };
    visit(*root, visit);
    return wake;
}

} // namespace engine
