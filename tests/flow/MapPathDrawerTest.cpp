#include "flow/MapPathDrawer.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "flow/Station.h"

#include <gtest/gtest.h>

using namespace flow;
using engine::Vec2;

namespace {

// Two 100-unit station buttons on a canvas at scale 1, a given gap apart along x.
struct MapPathTest : ::testing::Test {
    engine::Scene scene{{10000, 1000}};
    engine::Node* stations = scene.Root().AddChild("Stations");
    MapPathDrawer* drawer = nullptr;

    void SetUp() override {
        drawer = scene.Root().AddChild("Dots")->AddComponentWith<MapPathDrawer>(
            [&](MapPathDrawer& d) { d.AllStationsFolder = stations; });
        for (int id = 1; id <= 2; ++id) {
            engine::Node* button = stations->AddChild("Station");
            button->SetSizeDelta({100, 100});
            button->AddComponent<Station>()->ID = id;
        }
    }
    size_t DotsForGap(float gap) {
        stations->Child(0)->SetPosition({100, 500});
        stations->Child(1)->SetPosition({100 + 100 + gap, 500});
        drawer->Refresh();
        return drawer->GetNode().ChildCount();
    }
};

TEST_F(MapPathTest, DotsFollowTheGapBetweenTheButtons) {
    EXPECT_EQ(DotsForGap(250), 1u); // 2.5 spacings: one dot half way between the edges
    EXPECT_EQ(drawer->GetNode().Child(0)->Position(), (Vec2{275, 500}));
    EXPECT_FLOAT_EQ(drawer->GetNode().Child(0)->LocalRotation().z, -90); // pointing along the path
    EXPECT_EQ(DotsForGap(199), 0u);
    EXPECT_EQ(DotsForGap(9000), 40u);
    EXPECT_EQ(DotsForGap(450), 3u); // the extra dots of a longer layout go
}

TEST_F(MapPathTest, DotsShowWhetherTheStationTheyLeadToIsCompleted) {
    DotsForGap(450);
    stations->Child(1)->GetComponent<Station>()->SetIsCompleted(true);
    drawer->RefreshAllDotsColors();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(drawer->GetNode().Child(i)->GetComponent<engine::Image>()->GetColor(),
                  drawer->DotColorCompleted);
}

} // namespace
