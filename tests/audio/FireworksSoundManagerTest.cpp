/*
 * Checks that a firework effect's sounds follow its particle count and its distance from the
 * screen. The fixture builds a half-scale canvas, a sound manager and a hidden effect, and the
 * tests then show, move and step that effect. Launch and explosion sounds go through the sound
 * manager to the null device, whose event list is what the tests read. The device and the clips
 * are declared before the scene, so they are destroyed after it.
 */
#include "audio/FireworksSoundManager.h"

#include "common/CommonMath.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Particles.h"

#include <gtest/gtest.h>

using namespace audio;
using engine::AudioClip;
using engine::NullAudioDevice;
using Kind = NullAudioDevice::EventKind;

namespace {

AudioClip Clip(std::string name) {
    return AudioClip(std::move(name), std::vector<float>(500, 0.25f), 1000);
}

// A canvas at half scale (540 x 960 screen, 1080 x 1920 units) with fireworks on it.
struct FireworksTest : ::testing::Test {
    NullAudioDevice device;
    AudioClip launch = Clip("Launch"), boom = Clip("Boom"), loop = Clip("Crackle");
    engine::Scene scene{{540, 960}};
    engine::Node* canvas = scene.Root().AddChild("Canvas");
    engine::Node* sounds = scene.Root().AddChild("Sounds");
    SoundManager* manager = nullptr;
    engine::Particles* particles = nullptr;
    FireworksSoundManager* fireworks = nullptr;

    void SetUp() override {
        // Fixes the shared random sequence, so every test starts from the same state.
        common::CommonMath::Seed(3);
        canvas->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 0);
        manager = sounds->AddComponent<SoundManager>(
            sounds->AddChild("Template")->AddComponent<engine::AudioSource>(device));
        engine::Node* effect = canvas->AddChild("Fireworks");
        effect->SetSizeDelta({200, 200});
        particles = effect->AddComponent<engine::Particles>();
        engine::ParticleSettings settings;
        // No particles appear by themselves; the test's own Emit is the only source, so the count
        // changes when the test wants it to.
        settings.rate = 0;
        settings.lifetime = 0.5f;
        particles->SetSettings(settings);
        // Hidden before the component is added, so that its fields are set by the time the effect
        // is shown and the loop starts.
        effect->SetActive(false);
        fireworks = effect->AddComponent<FireworksSoundManager>();
        fireworks->SoundManager = manager;
        fireworks->ParticleSystem = particles;
        fireworks->ParticleLaunchSounds = {&launch};
        fireworks->ParticleExplodeSounds = {&boom};
        fireworks->LoopSound = &loop;
        fireworks->Volume = 0.8f;
    }
    // Moves the effect `units` layout units right of the screen's right edge.
    void OffScreenBy(float units) { fireworks->GetNode().SetPosition({540 + (100 + units) * 0.5f, 480}); }
    // Leaves out the start and stop of the loop, which land in the same event list.
    std::vector<NullAudioDevice::Event> OneShots() const {
        std::vector<NullAudioDevice::Event> found;
        for (const auto& e : device.Events())
            if (e.kind == Kind::OneShot) found.push_back(e);
        return found;
    }
};

TEST_F(FireworksTest, LaunchesAndExplosionsFadeWithTheDistanceFromTheScreen) {
    fireworks->GetNode().SetActive(true);
    EXPECT_EQ(device.Events().front().clip, "Crackle"); // the loop starts when shown
    // The factor falls evenly over 1500 units: at 750 it is 1 - 750 / 1500 = 0.5, and beyond 1500
    // it stays 0.
    const struct { float offScreen, factor; } cases[] = {{0, 1}, {750, 0.5f}, {1500, 0}, {4000, 0}};
    for (const auto& c : cases) {
        OffScreenBy(c.offScreen);
        EXPECT_NEAR(fireworks->VolumeFactor(), c.factor, 1e-4f) << c.offScreen;
    }

    OffScreenBy(750);
    particles->Emit(2);
    scene.Step(0.1f); // grew: a launch
    for (int i = 0; i < 10; ++i)
        scene.Step(0.1f); // died: an explosion
    const auto shots = OneShots();
    // Two particles came and went together, yet there is one sound of each kind: a step in which
    // the count changes makes one sound.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "Launch");
    // Volume 0.8 times the factor 0.5 at 750 units.
    EXPECT_NEAR(shots[0].volume, 0.4f, 1e-4f);
    EXPECT_EQ(shots[1].clip, "Boom");

    fireworks->GetNode().SetActive(false);
    EXPECT_EQ(device.Events().back().kind, Kind::Stop); // and the loop ends when hidden
}

} // namespace
