#pragma once
// Particles: an emitter that draws one quad per particle. Particles are born at the node's pivot
// (or within or around its rectangle), fly off in a cone at a random speed, fall with gravity, and
// change size and colour from birth to death. With world simulation they stay where they were born
// when the node moves (a trail behind a moving spark); otherwise they move with it. Random draws
// come from the emitter's own generator, so a seed and a fixed frame time repeat an effect exactly.

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class EmitShape {
    Point, // the pivot
    Area,  // anywhere in the rectangle
    Edge,  // anywhere on the rectangle's outline (sparkles round a frame)
};

struct ParticleSettings {
    float rate = 10;      // particles per second while playing
    int burst = 0;        // particles at once when it starts playing
    float lifetime = 1;   // seconds
    float minSpeed = 50;  // local units per second at birth, drawn evenly between the two
    float maxSpeed = 100; //
    float direction = 90; // degrees: 0 to the right, 90 up
    float spread = 360;   // degrees: the full width of the cone about the direction
    Vec2 gravity{0, 0};   // local units per second squared, {0, -200} to fall
    float startSize = 10; // local units across, at birth
    float endSize = 0;    // and at death
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    int maxParticles = 100; // births beyond it are skipped
    EmitShape shape = EmitShape::Point;
    std::string sprite;      // the art of a particle; none: plain squares
    bool worldSpace = false; // simulate on the screen, not in the node's frame
    bool playOnEnable = true;
};

class Particles : public Graphic {
public:
    const ParticleSettings& Settings() const { return settings; }
    void SetSettings(const ParticleSettings& value) { settings = value; }
    void SetSeed(uint64_t seed);

    // Starts emitting at the rate, after the burst.
    void Play();
    // Stops emitting; the living particles live out their lives.
    void Stop() { playing = false; }
    // Removes every particle at once.
    void Clear() { particles.clear(); }
    bool IsPlaying() const { return playing; }
    // Particles born now, whether playing or not.
    void Emit(int count);

    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Where a particle died, on the screen: the place for the next effect (a rocket's burst).
    Event<Vec2> ParticleDied;

    void PopulateMesh(Mesh& mesh, const MeshContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vec2 position, velocity; // the node's local frame, or the screen's with worldSpace
        float age = 0;           // seconds
    };

    float NextUniform(); // 0..1
    Vec2 BirthPlace();
    void Advance(float seconds);

    ParticleSettings settings;
    std::vector<Particle> particles;
    uint64_t randomState = 0x9E3779B97F4A7C15ull;
    float birthsOwed = 0; // fractions of a particle carried to the next frame
    bool playing = false;
};

} // namespace engine
