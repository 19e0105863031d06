// The play screen's drawing order (tree order is drawing order): the rotate circles lie over the
// players' pieces but under what falls and flies off the table, so a loop's score is never
// covered by the next piece's ring.

#include "content/scenes/PlayScreen.h"
#include "controls/RotateController.h"
#include "flow/GameWindow.h"
#include "support/PlayScreenWorld.h"
#include "table/TableFixture.h"

#include <gtest/gtest.h>

namespace {

// The place of `target` in a walk of the tree that visits a node before its children.
int DrawnAt(const engine::Node& root, const engine::Node& target) {
    int at = 0;
    const auto walk = [&](const auto& self, const engine::Node& node) -> bool {
        if (&node == &target) return true;
        ++at;
        for (size_t i = 0; i < node.ChildCount(); ++i)
            if (self(self, *node.Child(i))) return true;
        return false;
    };
    return walk(walk, root) ? at : -1;
}

TEST(PlayScreenLayers, RingsLieOverThePiecesAndUnderWhatFallsAndFlies) {
    testing_support::PlayScreenWorld world;
    flow::GameWindow* window =
        content::BuildGameWindow(*world.canvas, content::BuildInfoPopupWindow(*world.canvas), world.pause,
                                 world.fps, world.pacing, testing_support::TableFixture::Sounds());
    const table::TableUI& table = *window->TableUI;
    const engine::Node& root = world.scene.Root();
    int circles = 0;
    for (const auto& controller : window->RotateControllers) {
        if (!dynamic_cast<const controls::RotateCircle*>(controller.Get())) continue;
        ++circles;
        const int ring = DrawnAt(root, controller->GetNode());
        EXPECT_GT(ring, DrawnAt(root, *table.PipeAssemblyFolder));
        EXPECT_LT(ring, DrawnAt(root, *table.FallingFolder));
    }
    EXPECT_EQ(circles, 2);
}

} // namespace
