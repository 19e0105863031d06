#pragma once
// Pointer-driven UI tests: nodes placed by rectangle, and a finger or the mouse that steps the
// scene one frame per action with the snapshot that action makes.

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace testing_support {

// A node placed by its rectangle in the parent's frame (anchors and pivot at the lower-left).
inline engine::Node* AddRect(engine::Node& parent, const std::string& name, engine::Rect rect) {
    engine::Node* node = parent.AddChild(name);
    node->SetAnchors({0, 0}, {0, 0});
    node->SetPivot({0, 0});
    node->SetAnchoredPosition(rect.Min());
    node->SetSizeDelta(rect.Size());
    return node;
}

// A node whose image catches pointers.
inline engine::Node* AddCatcher(engine::Node& parent, const std::string& name, engine::Rect rect) {
    engine::Node* node = AddRect(parent, name, rect);
    node->AddComponent<engine::Image>()->SetRaycastTarget(true);
    return node;
}

// A finger (an id of 0..19) or the mouse (engine::MOUSE_POINTER_ID).
class Pointer {
public:
    explicit Pointer(engine::Scene& scene_, int id_ = 0) : scene(scene_), id(id_) {}

    void Down(engine::Vec2 at) { Frame(at, engine::TouchPhase::Began); }
    void MoveTo(engine::Vec2 at) { Frame(at, engine::TouchPhase::Moved); }
    void Up() { Frame(position, engine::TouchPhase::Ended); }
    void Click(engine::Vec2 at) {
        Down(at);
        Up();
    }
    // What this pointer adds to a snapshot of the current frame.
    void Describe(engine::InputSnapshot& input, engine::Vec2 at, engine::TouchPhase phase) {
        const engine::Vec2 delta = at - position;
        position = at;
        if (id != engine::MOUSE_POINTER_ID) {
            input.touchSupported = true;
            input.touches.push_back({id, at, delta, phase, 1});
            return;
        }
        input.mouse.present = true;
        input.mouse.position = at;
        input.mouse.held[0] = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
        input.mouse.pressed[0] = phase == engine::TouchPhase::Began;
        input.mouse.released[0] = phase == engine::TouchPhase::Ended;
    }

    static constexpr float FRAME_SECONDS = 1.0f / 64;

private:
    void Frame(engine::Vec2 at, engine::TouchPhase phase) {
        engine::InputSnapshot input;
        Describe(input, at, phase);
        scene.SetInput(input);
        scene.Step(FRAME_SECONDS);
    }

    engine::Scene& scene;
    int id;
    engine::Vec2 position;
};

} // namespace testing_support
