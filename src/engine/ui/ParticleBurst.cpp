/*
 * Computes a burst of particles in closed form: Play fixes a direction and two random scales for
 * each one, Update only advances the elapsed time, and Particles derives position, size and alpha
 * from that time whenever they are asked for. No particle is stepped from frame to frame, so
 * uneven frame times do not change its path. Once elapsed_ reaches lifetime, Update calls Stop,
 * and nothing is drawn until the next Play.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/loop/Engine.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {

void ParticleBurst::Play() {
    // A fresh generator from the same seed repeats the same draws on each Play. Adding or
    // reordering a draw in the loop below changes the whole pattern.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> jitter(-0.5f, 0.5f);
    std::uniform_real_distribution<float> scale(0.6f, 1.0f);
    const int n = std::max(count, 0);
    flights_.clear();
    flights_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Evenly round the circle, each a little off its place, so none bunch up.
        const float angle = 2.0f * std::numbers::pi_v<float> *
                            (static_cast<float>(i) + jitter(generator)) / static_cast<float>(n);
        flights_.push_back(
            {{std::cos(angle), std::sin(angle)}, scale(generator), scale(generator)});
    }
    elapsed_ = 0.0f;
    // Particles divides by lifetime, so a burst without particles or without a positive lifetime
    // does not start.
    playing_ = n > 0 && lifetime > 0.0f;
}

void ParticleBurst::Stop() {
    playing_ = false;
    flights_.clear();
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void ParticleBurst::Update() {
    if (!playing_) {
        return;
    }
    elapsed_ += GetEngine().GetTime().DeltaTime();
    if (elapsed_ >= lifetime) {
        Stop();
    }
}

std::vector<ParticleBurst::Particle> ParticleBurst::Particles() const {
    std::vector<Particle> particles;
    if (!playing_) {
        return particles;
    }
    const float t = std::clamp(elapsed_ / lifetime, 0.0f, 1.0f);
    // Out fast, then slowing: the distance of a decelerating flight.
    const float travelled = lifetime * (t - 0.5f * t * t);
    particles.reserve(flights_.size());
    for (const Flight& f : flights_) {
        // With the default speed and lifetime and a speedScale of 1, a particle is 220 * 0.3 = 66
        // units out at t = 0.5 and ends at 220 * 0.4 = 88.
        const float distance = speed * f.speedScale * travelled;
        // Size only falls to half by the end; it is the alpha reaching 0 that makes the particle
        // vanish.
        particles.push_back({{f.direction.x * distance, f.direction.y * distance},
                             size * f.sizeScale * (1.0f - 0.5f * t),
                             1.0f - t});
    }
    return particles;
}

void ParticleBurst::PopulateMesh(UiMesh& mesh) const {
    const LocalRect r = UiGeometry::RectOf(Object());
    const float cx = r.xMin + r.width * 0.5f;
    const float cy = r.yMin + r.height * 0.5f;
    for (const Particle& p : Particles()) {
        Color color = GetColor();
        color.a *= p.alpha;
        const float h = p.size * 0.5f;
        const float x = cx + p.position.x;
        const float y = cy + p.position.y;
        const UiVertex corners[4] = {{{x - h, y - h, 0.0f}, color, {0.0f, 0.0f}, {}},
                                     {{x - h, y + h, 0.0f}, color, {0.0f, 1.0f}, {}},
                                     {{x + h, y + h, 0.0f}, color, {1.0f, 1.0f}, {}},
                                     {{x + h, y - h, 0.0f}, color, {1.0f, 0.0f}, {}}};
        mesh.AddQuad(corners);
    }
}

std::string ParticleBurst::MainTexture() const {
    return sprite.empty() ? std::string(ProceduralSprites::kCircle) : sprite;
}

void ParticleBurst::Draw(const UiDrawContext& context) const {
    if (playing_) {
        DrawMesh(context, BuildMesh());
    }
}

bool ParticleBurst::Raycast(Vector2 /*localPoint*/) const {
    return false;
}

}  // namespace baize::engine
