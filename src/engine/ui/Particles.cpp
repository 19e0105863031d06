/*
 * Simulates particles and draws each as a square that blends from start to end size and colour
 * over its life. Update first ages and moves the living ones, then emits the births the rate owes,
 * so a newborn stays at its birth place until the next frame. Emit, Advance and PopulateMesh must
 * agree on worldSpace, which decides the frame that positions and velocities are stored in.
 */
#include "engine/ui/Particles.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void Particles::SetSeed(uint64_t seed) {
    randomState = seed;
}

// SplitMix64: tiny, fast, and good enough for where a spark flies.
float Particles::NextUniform() {
    uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but stays below
    // 1.
    return static_cast<float>(z >> 40) * 0x1.0p-24f;
}

void Particles::Play() {
    playing = true;
    // Drops the fraction left from earlier playing, so a restart counts its births from zero.
    birthsOwed = 0;
    Emit(settings.burst);
}

void Particles::OnEnable() {
    if (settings.playOnEnable) Play();
}

Vec2 Particles::BirthPlace() {
    const Rect r = GetNode().LocalRect();
    switch (settings.shape) {
    case EmitShape::Point:
        return {0, 0};
    case EmitShape::Area:
        return {r.x + r.width * NextUniform(), r.y + r.height * NextUniform()};
    case EmitShape::Edge: {
        // A point along the outline, walked from the lower-left corner anticlockwise.
        float along = NextUniform() * 2 * (r.width + r.height);
        // With width 30 and height 10, along runs from 0 to 80: 35 lands 5 up the right side, and
        // 75 lands 5 below the top on the left side.
        if (along < r.width) return {r.x + along, r.y};
        along -= r.width;
        if (along < r.height) return {r.xMax(), r.y + along};
        along -= r.height;
        if (along < r.width) return {r.xMax() - along, r.yMax()};
        return {r.x, r.yMax() - (along - r.width)};
    }
    }
    return {0, 0};
}

void Particles::Emit(int count) {
    // At or over the limit the count is zero or negative, and the loop does not run.
    count = std::min(count, settings.maxParticles - ParticleCount());
    const Affine2& toScreen = GetNode().LocalToWorld();
    for (int i = 0; i < count; ++i) {
        // The draws come in a fixed order (angle, speed, place); changing it changes the effect a
        // seed gives. Direction 90 with spread 60 gives angles from 60 up to 120.
        const float degrees = settings.direction + (NextUniform() - 0.5f) * settings.spread;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float speed = settings.minSpeed + (settings.maxSpeed - settings.minSpeed) * NextUniform();
        Particle p{BirthPlace(), Vec2{std::cos(radians), std::sin(radians)} * speed, 0};
        if (settings.worldSpace) p = {toScreen.Apply(p.position), toScreen.ApplyVector(p.velocity), 0};
        particles.push_back(p);
    }
}

void Particles::Advance(float seconds) {
    const Vec2 gravity =
        settings.worldSpace ? GetNode().LocalToWorld().ApplyVector(settings.gravity) : settings.gravity;
    const bool telling = ParticleDied.HandlerCount() > 0;
    std::vector<Vec2> deaths;
    std::erase_if(particles, [&](Particle& p) {
        p.age += seconds;
        if (p.age >= settings.lifetime) {
            if (telling)
                deaths.push_back(settings.worldSpace ? p.position : GetNode().LocalToScreen(p.position));
            return true;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        return false;
    });
    // Handlers run only after erase_if has finished, because one that calls Emit would change the
    // vector while it is being walked.
    for (const Vec2 at : deaths)
        ParticleDied.Invoke(at);
}

void Particles::Update() {
    const float dt = GetTime().deltaTime;
    Advance(dt);
    if (!playing) return;
    // At rate 10 and 0.016 seconds a frame, 0.16 is owed each time: the seventh frame emits one
    // particle and carries 0.12 on. Births over maxParticles are lost, not owed.
    birthsOwed += settings.rate * dt;
    const float births = std::floor(birthsOwed);
    birthsOwed -= births;
    Emit(static_cast<int>(births));
}

void Particles::PopulateMesh(Mesh& mesh, const MeshContext& context) {
    if (particles.empty()) return;
    if (!settings.sprite.empty()) {
        // All particles share one texture, so it is requested for the largest size they reach.
        const float largest = std::max(settings.startSize, settings.endSize);
        mesh.texture = context.textures.ArtTexture(settings.sprite, context.PixelSizeOf({largest, largest}),
                                                   Grayscale());
        if (mesh.texture == NO_TEXTURE) return; // unreadable art shows nothing (the source logged it)
    }
    const Node& node = GetNode();
    const Color tint = GetColor();
    for (const Particle& p : particles) {
        // A lifetime of 0 would divide by zero, so it counts as the end of life. At age 0.5 of 2,
        // t is 0.25 and a size going from 10 to 0 is 7.5.
        const float t = settings.lifetime > 0 ? std::min(p.age / settings.lifetime, 1.0f) : 1;
        const float size = settings.startSize + (settings.endSize - settings.startSize) * t;
        const Vec2 at = settings.worldSpace ? node.ScreenToLocal(p.position) : p.position;
        mesh.AddQuad({at.x - size / 2, at.y - size / 2, size, size}, {0, 0, 1, 1},
                     Mix(settings.startColor, settings.endColor, t) * tint);
    }
}

} // namespace engine
