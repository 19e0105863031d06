// Particles: how many live at a time, where they fly, how they look over life, and that a seed
// repeats an effect.

#include "engine/ui/Particles.h"
#include "engine/core/Scene.h"
#include "support/RecordingTextureSource.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Steps a particle component by a fixed frame and checks it through its live count, the mesh it
// fills and its death event. The tests share a fixture whose node sits in a 400 x 400 scene, and
// they follow one order: settings first, then Play, then steps, then a mesh build if positions
// matter. Rates and lifetimes are picked as fractions of a second that the frame length divides,
// so most expectations can be worked out by hand.
constexpr float DT = 0.0625f; // exact in binary: ages add up without drift

struct ParticlesTest : ::testing::Test {
    Scene scene{{400, 400}};
    testing_support::RecordingTextureSource textures;
    Node* node = scene.Root().AddChild("Sparks");
    Particles* particles = node->AddComponent<Particles>();
    Mesh mesh;

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            scene.Step(DT);
    }
    // The mesh is emptied first, so that quad 0 belongs to this build and not to an earlier one.
    void Build() {
        mesh.Clear();
        particles->PopulateMesh(mesh, MeshContext{textures, {1, 1}});
    }
    // Corners 0 and 2 of a quad lie opposite each other, so their mean is the middle. The result
    // is in the node's local space.
    Vec2 Centre(size_t quad) const {
        return (mesh.vertices[quad * 4].position + mesh.vertices[quad * 4 + 2].position) / 2;
    }
};

TEST_F(ParticlesTest, RateTimesLifetimeLiveAtOnceAndStopLetsThemDie) {
    ParticleSettings s;
    s.rate = 16;
    s.lifetime = 0.5f;
    particles->SetSettings(s);
    particles->Play();
    std::vector<int> counts;
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        counts.push_back(particles->ParticleCount());
    }
    // At 16 a second and 16 frames a second, one is born per frame. Each lives 8 frames, so from
    // the ninth frame a death balances every birth.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));

    particles->Stop();
    // The youngest was born in the last frame before the stop, so it alone outlasts seven more
    // frames and goes in the eighth.
    Steps(7);
    EXPECT_EQ(particles->ParticleCount(), 1);
    Steps(1);
    EXPECT_EQ(particles->ParticleCount(), 0);

    s.burst = 5;
    s.maxParticles = 6;
    particles->SetSettings(s);
    particles->Play();
    // The burst is out as soon as Play returns, before any step.
    EXPECT_EQ(particles->ParticleCount(), 5);
    Steps(4);
    // Four frames would bring four more births and no deaths, 9 in all, but the cap holds the
    // count at 6.
    EXPECT_EQ(particles->ParticleCount(), 6);
    particles->Clear();
    EXPECT_EQ(particles->ParticleCount(), 0);
}

TEST_F(ParticlesTest, AParticleFliesFallsShrinksAndFades) {
    ParticleSettings s;
    s.rate = 0;
    s.burst = 1;
    s.minSpeed = s.maxSpeed = 80;
    s.direction = 0;
    s.spread = 0;
    s.gravity = {0, -64};
    s.startSize = 10;
    s.endSize = 2;
    s.endColor = {1, 0, 0, 0};
    s.sprite = "art/Spark.svg";
    particles->SetSettings(s);
    particles->SetColor({1, 1, 1, 0.5f});
    particles->Play();
    Steps(8); // half its life
    Build();
    EXPECT_EQ(textures.artRequests.back().size, (PixelSize{10, 10})); // rasterised for its largest
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Gravity takes 4 off the vertical speed per frame, so the fall is 4 x (1 + 2 + ... + 8) / 16
    // = 9, where the exact curve would give 8. Sideways it is 80 x 0.5 = 40.
    EXPECT_EQ(Centre(0), (Vec2{40, -9})); // speeds change before positions, once a frame
    EXPECT_EQ(mesh.vertices[2].position - mesh.vertices[0].position, (Vec2{6, 6}));
    // Half way from white to the end colour is (1, 0.5, 0.5, 0.5); the component's own alpha of
    // 0.5 then halves the last value.
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0.5f, 0.5f, 0.25f}));
}

TEST_F(ParticlesTest, WorldParticlesStayWhereTheyWereBornWhenTheNodeMoves) {
    ParticleSettings s;
    s.rate = 0;
    s.burst = 1;
    s.minSpeed = s.maxSpeed = 0;
    for (const bool world : {false, true}) {
        s.worldSpace = world;
        // Drops the particle of the previous round, which would otherwise still be alive and could
        // be the one in quad 0.
        particles->Clear();
        particles->SetSettings(s);
        node->SetAnchoredPosition({0, 0});
        particles->Play();
        Steps(1);
        node->SetAnchoredPosition({50, 0});
        Build();
        // The mesh is in local space, so a particle that stays put in the world shows up 50 to the
        // left once the node has moved 50 to the right.
        EXPECT_EQ(Centre(0), (world ? Vec2{-50, 0} : Vec2{0, 0})) << "world " << world;
    }
}

TEST_F(ParticlesTest, ASeedRepeatsAnEffectAndDeathsTellWhere) {
    ParticleSettings s;
    s.rate = 20;
    s.lifetime = 0.5f;
    s.shape = EmitShape::Edge;
    s.gravity = {0, -100};
    const auto run = [&](uint64_t seed) {
        particles->Clear();
        particles->SetSettings(s);
        // The seed goes in before Play, so that every birth of the run draws from it.
        particles->SetSeed(seed);
        particles->Play();
        // Six frames are 0.375 s, less than a lifetime, so nobody has died when the mesh is built.
        Steps(6);
        Build();
        return mesh.vertices;
    };
    const auto first = run(7);
    ASSERT_FALSE(first.empty());
    const auto again = run(7);
    const auto other = run(8);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].position, again[i].position);
    EXPECT_NE(first[0].position, other[0].position);

    std::vector<Vec2> deaths;
    Subscription listening = particles->ParticleDied.Add([&](Vec2 at) { deaths.push_back(at); });
    // Stopped before the count is taken: a later birth would add a death that the count does not
    // include.
    particles->Stop();
    const int living = particles->ParticleCount();
    // Eight frames are the full lifetime of 0.5 s, enough for even the youngest to die.
    Steps(8);
    EXPECT_EQ(static_cast<int>(deaths.size()), living);
    EXPECT_EQ(particles->ParticleCount(), 0);
}

} // namespace
