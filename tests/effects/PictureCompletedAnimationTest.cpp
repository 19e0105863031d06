#include "effects/PictureCompletedAnimation.h"

#include "effects/PolygonLineUI.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "flow/Station.h"
#include "i18n/TranslatedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace effects;
using engine::Vec2;

namespace {

// The animation over a table whose cells are 50 units; the resting place is the folder's anchor.
struct CelebrationTest : ::testing::Test {
    static constexpr float FRAME = 1.0f / 64;
    engine::Scene scene{{1080, 1920}};
    engine::Node* table = scene.Root().AddChild("Table");
    engine::Node* pictureLayer = table->AddChild("PictureLayer");
    PictureCompletedAnimation* animation = nullptr;
    pieces::StationParameters station;

    void SetUp() override {
        engine::Node* node = table->AddChild("Celebration");
        node->SetAnchors({0, 0}, {0, 0});
        node->SetPivot({0, 0});
        const auto child = [&](const char* name) { return node->AddChild(name); };
        engine::Node* folder = child("BigPictureFolder");
        engine::Node* banner = child("Banner");
        banner->AddComponent<engine::Label>();
        auto* title = banner->AddComponent<i18n::TranslatedText>();
        title->TranslationList = {"{0}. állomás kész!", "Station {0} completed!"};
        engine::Node* sparkle = child("Sparkle");
        engine::Node* frameSparkle = child("FrameSparkle");
        // The trail's points are in its own frame, whose origin is the cell frame's.
        engine::Node* trailNode = child("Trail");
        trailNode->SetAnchors({0, 0}, {0, 0});
        trailNode->SetPivot({0, 0});
        trailNode->SetSizeDelta({0, 0});
        auto* trail = trailNode->AddComponent<PolygonLineUI>();
        trail->SetColor({1, 1, 1, 0.9f});
        auto* picture = folder->AddChild("Picture")->AddComponent<engine::RawImage>();
        animation = node->AddComponentWith<PictureCompletedAnimation>([&](PictureCompletedAnimation& a) {
            a.WeldingSpakle = sparkle;
            a.WeldingTrail = trail;
            a.BigPictureFolder = folder;
            a.BigPicture = picture;
            a.BannerFolder = banner;
            a.BannerTitle = title;
            a.FrameSparkleEffect = frameSparkle;
        });
        station.ID = 7;
        station.Picture = "pictures/07-MountainLake.svg";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(FRAME);
    }
};

TEST_F(CelebrationTest, WeldsRoundTheOutlineThenFliesThePictureAndShowsTheBanner) {
    // A 6 x 4 picture whose lowest cell is (2, 3): an outline of 1000 units, 2.4 s of welding.
    animation->ReStart(station, *pictureLayer, {{2, 3}, {6, 4}}, {50, 50});
    const auto& trail = animation->WeldingTrail->Coordinates;
    EXPECT_EQ(animation->WeldingSpakle->LocalPosition(), (Vec2{75, 125}));
    ASSERT_EQ(trail.size(), 2u); // a straight line from the corner to the sparkle
    EXPECT_FALSE(animation->BigPictureFolder->ActiveSelf());

    Frames(64); // 420 units: up the left edge (200) and along the top
    EXPECT_EQ(trail.size(), 3u);
    Frames(90); // 2.4 s in all: the welding is done, the flight begins
    EXPECT_FALSE(animation->WeldingSpakle->ActiveSelf());
    EXPECT_FALSE(pictureLayer->ActiveSelf());
    EXPECT_TRUE(animation->BigPictureFolder->ActiveSelf());
    EXPECT_EQ(animation->BigPicture->Art(), station.Picture);
    EXPECT_FALSE(animation->BannerFolder->ActiveSelf());
    // It starts above its resting place (the table's origin), so it swings up first.
    const Vec2 start = animation->BigPictureFolder->AnchoredPosition();
    Frames(8);
    EXPECT_GT(animation->BigPictureFolder->AnchoredPosition().y, start.y);

    Frames(89); // 1.5 s of flight
    EXPECT_TRUE(animation->BannerFolder->ActiveSelf());
    EXPECT_EQ(animation->BannerTitle->Text(), "Station 7 completed!");
    const Vec2 rest = animation->BigPictureFolder->AnchoredPosition();
    EXPECT_NEAR(rest.x, 0, 1);
    EXPECT_NEAR(rest.y, 0, 1);
    Frames(64 * 3);
    EXPECT_FLOAT_EQ(animation->WeldingTrail->GetColor().a,
                    PictureCompletedAnimation::WELDINGTRAIL_FINAL_ALPHA);
}

// The picture comes to rest inside its welded frame: the frame is closed and flies with it, so its
// band (14 units wide here) runs along the picture's edge wherever the picture lands.
TEST_F(CelebrationTest, ThePictureComesToRestInItsClosedFrame) {
    auto& trail = *animation->WeldingTrail;
    trail.LineWidth = 14;
    animation->ReStart(station, *pictureLayer, {{5, 9}, {3, 2}}, {50, 50}); // 500 units of outline
    Frames(81); // welded (1.2 s), one frame into the flight
    ASSERT_TRUE(animation->BigPictureFolder->ActiveSelf());
    EXPECT_TRUE(trail.IsClosed);
    EXPECT_EQ(trail.Coordinates, (std::vector<Vec2>{{225, 425}, {225, 525}, {375, 525}, {375, 425}}));

    for (const int flight : {40, 60}) { // in the air and at rest
        Frames(flight);
        const engine::Rect picture = animation->BigPictureFolder->ScreenRect();
        Vec2 low = trail.GetNode().LocalToScreen(trail.Coordinates[0]), high = low;
        for (const Vec2 corner : trail.Coordinates) {
            const Vec2 at = trail.GetNode().LocalToScreen(corner);
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        EXPECT_NEAR(low.x, picture.xMin(), 0.01f) << flight;
        EXPECT_NEAR(low.y, picture.yMin(), 0.01f) << flight;
        EXPECT_NEAR(high.x, picture.xMax(), 0.01f) << flight;
        EXPECT_NEAR(high.y, picture.yMax(), 0.01f) << flight;
    }
    EXPECT_TRUE(animation->BannerFolder->ActiveSelf());
}

TEST_F(CelebrationTest, HidingStopsTheRun) {
    animation->ReStart(station, *pictureLayer, {{0, 0}, {2, 2}}, {50, 50});
    Frames(10);
    animation->GetNode().SetActive(false);
    EXPECT_EQ(animation->RunningRoutineCount(), 0u);
}

} // namespace
