#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderList.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {

enum class ParticleShape {
    Cone,    // around the object's +Y, within `angle`, from a disc of `radius`
    Sphere,  // in every direction, from a ball of `radius`
};

enum class SimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were emitted
};

// A simple particle effect: a burst when played and/or a steady rate while
// playing, particles flying straight with gravity, size and colour blended
// from birth to death. Random values come from the system's own seeded
// generator, so a run repeats exactly.
class ParticleSystem : public ComponentBase<ParticleSystem, Behaviour> {
public:
    struct Particle {
        glm::vec3 position{0.0f};  // in the simulation space
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        float size = 1.0f;
        float startSize = 1.0f;
        float lifetime = 1.0f;           // at birth, seconds
        float remainingLifetime = 1.0f;  // seconds
    };

    ParticleSystem() = default;
    // Copies the settings; run state (particles, list places) starts fresh.
    ParticleSystem(const ParticleSystem&) = default;
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override;

    // Authored settings.
    // Plays every time the object becomes active; the burst comes with the
    // next Update, so a spawner may place the object first.
    bool playOnAwake = true;
    bool looping = true;  // else emission ends after `duration`
    float duration = 1.0f;
    float rateOverTime = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles emitted at once by Play
    int maxParticles = 100;
    glm::vec2 startLifetime{1.0f, 1.0f};  // random between the two, seconds
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{0.1f, 0.1f};
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float endSize = 1.0f;  // size at death as a factor of the start size
    float gravity = 0.0f;  // downward acceleration, units per second squared
    ParticleShape shape = ParticleShape::Cone;
    float angle = 25.0f;  // cone half-angle, degrees
    float radius = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    std::uint32_t seed = 1;

    // Starts emitting anew (with the burst) even when already playing;
    // particles alive stay.
    void Play();
    // Stops emitting; particles alive live out their time.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool isPlaying() const { return state_.playing; }
    // Playing or particles still alive.
    bool isAlive() const { return state_.playing || !state_.particles.empty(); }

    std::span<const Particle> particles() const { return state_.particles; }
    std::size_t particleCount() const { return state_.particles.size(); }
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Advances the effect; the frame loop calls it through Update.
    void Simulate(float deltaTime);

    // A copy (a pooled effect) gets its particle room with it, so its first
    // play allocates nothing.
    void RegisterCopies(const Component& original, CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override { Simulate(deltaTime); }

private:
    // Run state; a copy of the system starts fresh.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }

        std::vector<Particle> particles;
        std::uint32_t random = 0;
        bool seeded = false;
        bool playing = false;
        bool burstPending = false;
        float time = 0.0f;       // since Play
        float emitCarry = 0.0f;  // fraction of a particle owed by the rate
        bool enabled = false;    // between OnEnable and OnDisable
        RenderList::Slot slot;
    };

    float Random01();
    float RandomBetween(const glm::vec2& range);
    void Emit(int count);
    void Begin(bool burstNow);
    // Listed for drawing only while enabled and alive, so that a field of
    // idle effects costs drawing nothing.
    void Relist();

    State state_;
};

}  // namespace Halden
