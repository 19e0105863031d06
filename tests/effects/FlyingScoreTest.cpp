// Flying scores: the text and its colour, the fade in, hold and fade out, the slow drift and growth,
// the wait of floor tile scores, the end, and scores made at one place keeping clear of each other.

#include "effects/FlyingScore.h"

#include "EffectsScene.h"
#include "engine/ui/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using effects::FlyingScore;
using engine::Vec2;

namespace {

struct FlyingScoreTest : ::testing::Test, testing_support::EffectsScene {
    FlyingScore* Show(int score, std::optional<std::string> text = {}, float startMovingSec = 0) {
        return FlyingScore::Create(*fallingFolder, score, text, {300, 400}, "DejaVu Sans", 60,
                                   startMovingSec);
    }
    float Age(int frames) const { return static_cast<float>(frames) * FRAME; }
};

TEST_F(FlyingScoreTest, ShowsTheScoreOrTheCustomTextInTheColourOfItsSign) {
    const struct {
        int score;
        std::optional<std::string> custom;
        const char* text;
        bool negative;
    } cases[] = {
        {64, {}, "64", false}, {-20, {}, "-20", true}, {0, {}, "0", false},
        {0, "", "", false},    {60, "♥", "♥", false},  {-5, "oops", "oops", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FlyingScore* flying = Show(c.score, c.custom);
        engine::Node& node = flying->GetNode();
        EXPECT_EQ(node.Name(), c.text);
        EXPECT_EQ(node.Size(), (Vec2{200, 200}));
        EXPECT_EQ(node.Position(), (Vec2{300, 400}));

        ASSERT_TRUE(flying->ScoreText);
        engine::Label& label = *flying->ScoreText;
        EXPECT_EQ(label.GetNode().Name(), "ScoreText");
        EXPECT_EQ(label.GetNode().Parent(), &node);
        EXPECT_EQ(label.GetNode().Size(), (Vec2{300, 300}));
        EXPECT_EQ(label.GetNode().Position(), (Vec2{300, 400}));
        EXPECT_EQ(label.Text(), c.text);
        EXPECT_EQ(label.FontName(), "DejaVu Sans");
        EXPECT_EQ(label.FontSize(), 60);
        EXPECT_EQ(label.HorizontalAlign(), engine::HorizontalAlignment::Center);
        EXPECT_EQ(label.VerticalAlign(), engine::VerticalAlignment::Middle);
        EXPECT_EQ(label.LineSpacing(), -30);
        EXPECT_FALSE(label.WordWrap());
        // Readable over pale tiles: a dark copy beneath, down and to the right.
        const auto* shadow = label.GetNode().GetComponent<engine::Shadow>();
        ASSERT_TRUE(shadow);
        EXPECT_LT(shadow->GetColor().r + shadow->GetColor().g + shadow->GetColor().b, 0.5f);
        EXPECT_GT(shadow->Distance().x, 0);
        EXPECT_LT(shadow->Distance().y, 0);
        const engine::Color expected =
            c.negative ? settings->ScoreNegativeColor : settings->ScorePositiveColor;
        EXPECT_EQ(label.GetColor(), expected.WithAlpha(0)); // transparent at first
        Frames(64);
        EXPECT_EQ(label.GetColor(), expected); // keeps its colour as it shows
        node.Destroy();
    }
}

TEST_F(FlyingScoreTest, FadesInHoldsFadesOutAndGoesAfterTheFade) {
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        common::CommonMath::Seed(static_cast<uint64_t>(seed));
        engine::Ref<FlyingScore> flying = Show(-20);
        Frames(12);
        EXPECT_NEAR(flying->Alpha(), 12 * FRAME / FlyingScore::fadeInSec, 1e-5);
        Frames(1); // past 0.2 s
        EXPECT_EQ(flying->Alpha(), 1);
        EXPECT_EQ(flying->ScoreText->GetColor().a, 1);

        int frames = 13;
        while (flying->Alpha() == 1) {
            Frames(1);
            ++frames;
        }
        const float fadeStart = Age(frames - 1); // the last frame before the first fading one
        EXPECT_GE(fadeStart, 3.5f - FRAME);
        EXPECT_LT(fadeStart, 5);
        while (flying) {
            EXPECT_NEAR(flying->Alpha(), 1 - (Age(frames) - fadeStart) / FlyingScore::fadeOutSec, 1e-4);
            EXPECT_EQ(flying->ScoreText->GetColor().a, flying->Alpha());
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(Age(frames) - fadeStart, FlyingScore::fadeOutSec, 2 * FRAME);
    }
}

TEST_F(FlyingScoreTest, DriftsUpwardsAndGrowsFromTheStart) {
    FlyingScore* flying = Show(64);
    Frames(1);
    const Vec2 first = flying->GetNode().Position();
    EXPECT_NEAR(first.y, 400 + 17 * FRAME, 1e-4);
    EXPECT_NEAR(flying->GetNode().LocalScale().x, 1 + 0.1f * FRAME, 1e-6);
    Frames(127); // two seconds
    const Vec2 later = flying->GetNode().Position();
    EXPECT_NEAR(later.y, 400 + 2 * 17, 1e-3);
    EXPECT_LE(std::abs(later.x - 300), 2 * 5); // a slight sideways drift, the same all the way
    EXPECT_NEAR(later.x - 300, 128 * (first.x - 300), 1e-3);
    EXPECT_NEAR(flying->GetNode().LocalScale().x, 1.2f, 1e-5);
    EXPECT_EQ(flying->GetNode().LocalScale().y, flying->GetNode().LocalScale().x);
}

TEST_F(FlyingScoreTest, WaitsBeforeMovingOnlyWhenAskedTo) {
    const struct {
        float startMovingSec;
        float earliest, latest; // seconds of age at the first frame that moves it
    } cases[] = {
        {0, 0, FRAME},
        {0.001f, 0, FRAME}, // closer to 0 than a frame counter could tell: at once
        {-0.001f, 0, FRAME},
        {1.3f, 1.3f, 2.8f + FRAME}, // a floor tile's score
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMovingSec);
        for (int seed = 0; seed < 10; ++seed) {
            common::CommonMath::Seed(static_cast<uint64_t>(seed));
            FlyingScore* flying = Show(100, {}, c.startMovingSec);
            int frames = 0;
            while (flying->GetNode().Position() == Vec2{300, 400} && frames < 200) {
                EXPECT_EQ(flying->GetNode().LocalScale().x, 1);
                Frames(1);
                ++frames;
            }
            EXPECT_GT(Age(frames), c.earliest);
            EXPECT_LE(Age(frames), c.latest);
            flying->GetNode().Destroy();
        }
    }
}

TEST_F(FlyingScoreTest, ScoresMadeAtOnePlaceNeverCoverEachOther) {
    // A loop of 3 x 2 cells of 100 pixels ends: its six floor tiles' scores wait on their cells,
    // its score of four digits starts in its middle, where two of the tiles meet, and a life
    // won on its first cell and a coin on its last show right on those tiles' scores.
    for (int seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        common::CommonMath::Seed(static_cast<uint64_t>(seed));
        std::vector<std::pair<engine::Ref<FlyingScore>, Vec2>> shown;
        const auto add = [&](int score, std::optional<std::string> text, Vec2 at, float size, float wait) {
            shown.emplace_back(FlyingScore::Create(*fallingFolder, score, text, at, "", size, wait), at);
        };
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                add(100 + 10 * (3 * y + x), {}, {400 + 100.0f * x, 600 + 100.0f * y}, 40, 1.3f);
        add(1280, {}, {500, 650}, 60, 0);
        add(0, "+♥", {400, 600}, 60, 0);
        add(50, {}, {600, 700}, 40, 0);

        for (int frame = 0; frame < 8 * 64; ++frame) {
            Frames(1);
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    const FlyingScore* a = shown[i].first.Get();
                    const FlyingScore* b = shown[j].first.Get();
                    if (!a || !b || a->Alpha() <= 0 || b->Alpha() <= 0) continue;
                    // Readable side by side: half an em of the tiles' text clear between any two.
                    const float clear = 20;
                    const engine::Rect r = a->TextRect(), q = b->TextRect();
                    ASSERT_FALSE(r.xMin() < q.xMax() + clear && q.xMin() < r.xMax() + clear &&
                                 r.yMin() < q.yMax() + clear && q.yMin() < r.yMax() + clear)
                        << a->ScoreText->Text() << " crowds " << b->ScoreText->Text() << " at frame "
                        << frame;
                }
            // Spread, not scattered: when they have all come in, each lies within a cell and a half
            // of its place (a tile's score under a life moves past the life's and the loop's).
            if (frame == 16)
                for (const auto& [flying, at] : shown) {
                    const Vec2 d = flying->ScoreText->GetNode().Position() - at;
                    EXPECT_LE(std::max(std::abs(d.x), std::abs(d.y)), 150) << flying->ScoreText->Text();
                }
        }
        for (const auto& [flying, at] : shown)
            EXPECT_FALSE(flying); // all gone
    }
}

} // namespace
