/*
 * Runs a particle effect and keeps it on the scene's RenderList while it is enabled and alive.
 * Begin starts a run, for Play or for OnEnable; Simulate then ages and moves the living particles
 * in place and adds new ones through Emit. Emit draws its random values in a fixed order, so
 * changing that order changes how a given seed looks. What varies during a run sits in state_.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/SceneObject.hpp"

namespace Halden {

ParticleSystem::~ParticleSystem() {
    if (state_.slot.listed()) {
        state_.slot.list()->Remove(this, state_.slot);
    }
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    std::uint32_t x = state_.random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_.random = x;
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::RandomBetween(const glm::vec2& range) {
    return range.x + (range.y - range.x) * Random01();
}

void ParticleSystem::Play() {
    Begin(true);
}

void ParticleSystem::Begin(bool burstNow) {
    if (!state_.seeded) {
        // xorshift never leaves 0.
        state_.random = seed != 0 ? seed : 0x9E3779B9u;
        // Seeded once only: a replay goes on through the random sequence instead of repeating the
        // first run.
        state_.seeded = true;
    }
    state_.particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    state_.playing = true;
    state_.time = 0.0f;
    state_.emitCarry = 0.0f;
    // Also drops a burst still waiting from OnEnable, so a Play before the first Update bursts
    // once, not twice.
    state_.burstPending = !burstNow;
    if (burstNow) {
        Emit(burstCount);
    }
    Relist();
}

void ParticleSystem::Relist() {
    const bool wanted = state_.enabled && isAlive();
    if (wanted == state_.slot.listed()) {
        return;
    }
    if (wanted) {
        sceneObject()->scene()->Service<RenderList>().Add(this, state_.slot);
    } else {
        state_.slot.list()->Remove(this, state_.slot);
    }
}

// The system stays listed for now; Simulate takes it off once the last particle is gone.
void ParticleSystem::Stop() {
    state_.playing = false;
    state_.burstPending = false;
}

void ParticleSystem::Clear() {
    state_.particles.clear();
    Relist();
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return simulationSpace == SimulationSpace::Local ? transform()->TransformPoint(particle.position)
                                                     : particle.position;
}

void ParticleSystem::Emit(int count) {
    // Room goes negative when maxParticles is lowered below the living count; the loop then does
    // nothing.
    const int room = maxParticles - static_cast<int>(state_.particles.size());
    count = std::min(count, room);
    const Transform* t = transform();
    for (int i = 0; i < count; ++i) {
        glm::vec3 direction;
        glm::vec3 offset;
        if (shape == ParticleShape::Cone) {
            const float spin = Random01() * 2.0f * std::numbers::pi_v<float>;
            // Uniform over the cap of the cone.
            const float cosMax = std::cos(glm::radians(std::clamp(angle, 0.0f, 180.0f)));
            const float cosTilt = 1.0f - Random01() * (1.0f - cosMax);
            const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
            direction = {sinTilt * std::cos(spin), cosTilt, sinTilt * std::sin(spin)};
            // The square root spreads points evenly over the disc's area; without it they would
            // crowd the centre. Sharing `spin` with the direction makes particles lean away from
            // the axis.
            const float r = radius * std::sqrt(Random01());
            offset = {r * std::cos(spin), 0.0f, r * std::sin(spin)};
        } else {
            const float z = Random01() * 2.0f - 1.0f;
            const float spin = Random01() * 2.0f * std::numbers::pi_v<float>;
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {s * std::cos(spin), z, s * std::sin(spin)};
            offset = direction * (radius * std::cbrt(Random01()));
        }
        Particle p;
        const float speed = RandomBetween(startSpeed);
        if (simulationSpace == SimulationSpace::World && t != nullptr) {
            p.position = t->TransformPoint(offset);
            p.velocity = t->TransformDirection(direction) * speed;
        } else {
            p.position = offset;
            p.velocity = direction * speed;
        }
        // The floor keeps the division by lifetime in Simulate away from zero.
        p.lifetime = std::max(1e-3f, RandomBetween(startLifetime));
        p.remainingLifetime = p.lifetime;
        p.startSize = RandomBetween(startSize);
        p.size = p.startSize;
        p.color = startColor;
        state_.particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    auto& list = state_.particles;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Particle p = list[i];
        p.remainingLifetime -= deltaTime;
        if (p.remainingLifetime <= 0.0f) {
            continue;
        }
        p.velocity.y -= gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        // With a lifetime of 2 and 0.5 left, age is 0.75; an endSize of 0 then leaves a quarter of
        // the start size.
        const float age = 1.0f - p.remainingLifetime / p.lifetime;
        p.size = p.startSize * (1.0f + (endSize - 1.0f) * age);
        p.color = startColor + (endColor - startColor) * age;
        list[kept++] = p;
    }
    list.resize(kept);

    if (!state_.playing) {
        if (list.empty() && state_.slot.listed()) {
            Relist();
        }
        return;
    }
    // Emission after the move, so new particles start at the emitter.
    if (state_.burstPending) {
        state_.burstPending = false;
        Emit(burstCount);
    }
    float emitTime = deltaTime;
    state_.time += deltaTime;
    if (!looping && state_.time >= duration) {
        // Only the part of the step before the end emits: with duration 1, a step of 0.05 that
        // brings time to 1.02 emits for 0.03. The max covers looping being switched off long after
        // the duration has passed.
        emitTime = std::max(0.0f, deltaTime - (state_.time - duration));
        state_.playing = false;
    }
    // At 10 per second and steps of 0.016 the carry grows by 0.16, so the seventh step reaches
    // 1.12, emits one and keeps 0.12. Particles refused for lack of room are not owed later.
    state_.emitCarry += rateOverTime * emitTime;
    const int count = static_cast<int>(state_.emitCarry);
    state_.emitCarry -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::RegisterCopies(const Component& original, CloneMap& map) {
    Behaviour::RegisterCopies(original, map);
    state_.particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    state_.enabled = true;
    if (playOnAwake) {
        Begin(false);
    }
    // Lists a system that Play started while it was disabled; after Begin it finds nothing to
    // change.
    Relist();
}

void ParticleSystem::OnDisable() {
    // A hidden effect (a pooled one) comes back clean.
    state_.enabled = false;
    Stop();
    Clear();
    if (state_.slot.listed()) {
        state_.slot.list()->Remove(this, state_.slot);
    }
}

}  // namespace Halden
