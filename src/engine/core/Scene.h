#pragma once
// Scene: the tree of nodes under one root, its clock and its frame. One frame:
//   time -> Start of new components -> Update in tree order -> routines -> end-of-frame destroys
// Everything is walked from a snapshot taken at the start of the frame, so the tree may change
// under a running update: nodes made during a frame join the next one; destroyed ones are skipped.
// The root's rectangle is the screen, in pixels.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/InputSnapshot.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Component;

class Scene {
public:
    explicit Scene(Vec2 screenSize = {1080, 1920});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *root; }
    const Time& GetTime() const { return time; }

    Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(Vec2 pixels);
    Event<Vec2> ScreenSizeChanged;

    // The input of the current frame; the backend (or a test) sets it before Step.
    const InputSnapshot& Input() const { return input; }
    void SetInput(InputSnapshot snapshot) { input = std::move(snapshot); }

    // One frame of `seconds` game time (clamped to 0..Time::MAX_FRAME_SECONDS).
    void Step(float seconds);

    // A still screen runs no frames: the frame loop waits for input or for the next moment
    // something is due to change. Things that change the picture at a time they know (a bar
    // that drains, a timer kept in Update) ask for a frame at that game time; the requests of a
    // frame hold until the next Step, which makes its own.
    void RequestFrameAt(double gameTime) { requestedFrame = std::min(requestedFrame, gameTime); }
    // The game time of the next frame due without input, after the last Step: the earliest
    // request or routine wait of a shown component; lowest() when one waits for the next frame,
    // infinity when nothing waits at all.
    double NextWakeTime() const;

private:
    friend class Node;
    friend class Component;

    void CollectComponents(Node& node);
    void Free(std::unique_ptr<Object> object) { destroyed.push_back(std::move(object)); }

    Time time;
    double requestedFrame = std::numeric_limits<double>::infinity();
    InputSnapshot input;
    Vec2 screenSize;
    std::unique_ptr<Node> root;
    std::vector<Ref<Component>> frameComponents; // reused every frame
    std::vector<std::unique_ptr<Object>> destroyed;
};

} // namespace engine
