// The gallery of every shape: one piece each, in slots of their own, inside the parent.

#include "content/developer/PieceGallery.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeSettings.h"
#include "pieces/PipeUI.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Two rectangles overlap only when their spans cross on both axes. The comparisons are strict, so
// neighbours that share an edge pass: spans 0 to 10 and 10 to 20 do not cross.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(PieceGallery, ShowsAllFortyShapesSideBySideInsideTheParent) {
    // One landscape and one portrait screen, each with a scene of its own, so the layout has to
    // fit both shapes.
    for (const engine::Vec2 screen : {engine::Vec2{1600, 1000}, engine::Vec2{1080, 1920}}) {
        SCOPED_TRACE(screen.x);
        engine::Scene scene(screen);
        engine::Node* canvas = scene.Root().AddChild("Canvas");
        canvas->Stretch();
        canvas->AddComponent<engine::CanvasScaler>()->Configure(screen, 0);
        engine::Node* gallery = content::BuildPieceGallery(*canvas, {}, 0.5f);
        ASSERT_TRUE(pieces::PipeSettings::The); // made with the art when there was none

        // Fatal on a mismatch, because a slot is fetched by its fixed index further down.
        ASSERT_EQ(gallery->ChildCount(), 40u);
        std::set<std::string> names;
        std::vector<engine::Rect> rects;
        for (size_t i = 0; i < gallery->ChildCount(); ++i) {
            const engine::Node& slot = *gallery->Child(i);
            names.insert(slot.Name());
            const auto* piece = slot.Child(0)->GetComponent<pieces::PipeAssemblyUI>();
            ASSERT_NE(piece, nullptr);
            // The slots follow the order of the enum's values, which is what lets index 6 below
            // stand for T06_Straight3.
            EXPECT_EQ(static_cast<size_t>(piece->Type), i);
            const engine::Rect r = piece->GetNode().ScreenRect();
            EXPECT_GE(r.xMin(), 0);
            EXPECT_GE(r.yMin(), 0);
            EXPECT_LE(r.xMax(), screen.x);
            EXPECT_LE(r.yMax(), screen.y);
            // Each piece is compared with the earlier ones only, which still covers every pair
            // once: 40 × 39 / 2 = 780 checks.
            for (const engine::Rect& other : rects)
                EXPECT_FALSE(Overlap(r, other)) << slot.Name();
            rects.push_back(r);
        }
        // The set drops duplicates, so a size of 40 means that no two slots share a name.
        EXPECT_EQ(names.size(), 40u);
        EXPECT_TRUE(names.count("T05_Curve3"));

        // half the water has run along T06_Straight3 from one end: one pipe full, one half, one dry
        const auto* straight = gallery->Child(6)->Child(0)->GetComponent<pieces::PipeAssemblyUI>();
        // The 0.5 given to the gallery, over three pipes, is 1.5 pipes of water: 1, 0.5 and 0. A
        // multiset ignores the order of the pipes in their folder, so either end may be the full
        // one, yet it would keep equal amounts apart.
        std::multiset<float> amounts;
        for (size_t i = 0; i < 3; ++i)
            amounts.insert(
                straight->PipeFolder->Child(i)->GetComponent<pieces::PipeUI>()->GetWaterFillAmount());
        EXPECT_EQ(amounts, (std::multiset<float>{0, 0.5f, 1}));
    }
}

} // namespace
