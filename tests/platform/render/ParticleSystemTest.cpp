/*
 * Steps a ParticleSystem by hand inside a bare Scene and checks how many particles it holds, how
 * they move and fade, and when it counts as alive or listed. An effect is configured first, then
 * handed to a scene object, started with Play and advanced with Simulate, so every test chooses
 * its own time steps. Expected numbers are worked out from the authored rate, lifetime and speed.
 * The last test leaves playOnAwake at its default and also watches the scene's RenderList and the
 * allocation count.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Settings are applied before the effect joins the scene, as a file would.
    ParticleSystem* AddEffect(const char* name, void (*setup)(ParticleSystem&)) {
        auto effect = std::make_unique<ParticleSystem>();
        // Switched off before setup runs, so emission waits for the test's own Play unless setup
        // turns it on again.
        effect->playOnAwake = false;
        setup(*effect);
        // Ownership moves to the scene object; tests keep only this raw pointer, which must not
        // outlive the fixture's scene.
        return static_cast<ParticleSystem*>(scene.CreateObject(name)->AddComponent(std::move(effect)));
    }

    Scene scene;
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstUpToTheLimit) {
    struct Case {
        int burst;
        int max;
        int expected;
    };
    // A burst of 5 under a limit of 100 comes out whole, 50 against 10 is cut to 10, and 0 emits
    // nothing.
    for (const Case& c : {Case{5, 100, 5}, Case{50, 10, 10}, Case{0, 10, 0}}) {
        SCOPED_TRACE(c.burst);
        auto effect = std::make_unique<ParticleSystem>();
        effect->playOnAwake = false;
        effect->looping = false;
        effect->rateOverTime = 0.0f;
        effect->burstCount = c.burst;
        effect->maxParticles = c.max;
        auto* ps = static_cast<ParticleSystem*>(scene.CreateObject("burst")->AddComponent(std::move(effect)));
        ps->Play();
        // Checked before any Simulate: the burst is out by the time Play returns.
        EXPECT_EQ(ps->particleCount(), static_cast<std::size_t>(c.expected));
        ps->Simulate(0.1f);
        // With no rate and no looping, a further 0.1 s must neither repeat the burst nor lose any
        // of it.
        EXPECT_EQ(ps->particleCount(), static_cast<std::size_t>(c.expected));
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
    ParticleSystem* ps = AddEffect("exhaust", [](ParticleSystem& p) {
        p.rateOverTime = 20.0f;
        p.startLifetime = {1.0f, 1.0f};
    });
    ps->Play();
    for (int i = 0; i < 10; ++i) {
        ps->Simulate(0.05f);
    }
    EXPECT_EQ(ps->particleCount(), 10u);  // 20 per second for half a second
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    std::size_t last = ps->particleCount();
    for (int i = 0; i < 10; ++i) {
        ps->Simulate(0.05f);
        // Once stopped, the count may only hold or fall; a rise would mean something is still
        // being emitted.
        EXPECT_LE(ps->particleCount(), last);
        last = ps->particleCount();
    }
    EXPECT_GT(ps->particleCount(), 0u);  // the youngest are 0.5 s old
    // Another 0.6 s makes 1.1 s since Stop, past the 1 s lifetime of even the youngest particle.
    for (int i = 0; i < 12; ++i) {
        ps->Simulate(0.05f);
    }
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isAlive());

    // Playing again starts afresh.
    ps->Play();
    // 20 per second for 0.1 s gives exactly 2, with nothing carried over from the first run.
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 2u);
}

TEST_F(ParticleSystemTest, ParticlesAgeMoveAndFallAsAuthored) {
    ParticleSystem* ps = AddEffect("spark", [](ParticleSystem& p) {
        p.looping = false;
        p.rateOverTime = 0.0f;
        p.burstCount = 1;
        p.angle = 0.0f;  // straight up
        p.startSpeed = {2.0f, 2.0f};
        p.startSize = {0.5f, 0.5f};
        p.endSize = 0.0f;
        p.startColor = {1, 1, 1, 1};
        p.endColor = {1, 0, 0, 0};
        p.gravity = 4.0f;
        p.startLifetime = {2.0f, 2.0f};
    });
    ps->transform()->SetPosition({10, 0, 0});
    ps->Play();
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1u);
    const ParticleSystem::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-5f);  // 2 up, 4 down per second, half a second
    EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);  // integrated after the fall: (2 - 2) * 0.5
    EXPECT_NEAR(p.remainingLifetime, 1.5f, 1e-5f);
    // A quarter of the 2 s life has passed, so size is 0.5 * (1 - 0.25) = 0.375, and green fades
    // from 1 to 0.75 likewise.
    EXPECT_NEAR(p.size, 0.375f, 1e-5f);
    EXPECT_NEAR(p.color.y, 0.75f, 1e-5f);
    // Local simulation: the particle moves with its emitter.
    EXPECT_NEAR(ps->WorldPosition(p).x, 10.0f, 1e-5f);
    ps->transform()->SetPosition({20, 0, 0});
    // No Simulate since the move, so the world position has to come from the emitter's present
    // transform.
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 20.0f, 1e-5f);

    ParticleSystem* world = AddEffect("dust", [](ParticleSystem& q) {
        q.simulationSpace = SimulationSpace::World;
        q.rateOverTime = 0.0f;
        q.burstCount = 3;
        q.startSpeed = {0.0f, 0.0f};
    });
    world->transform()->SetPosition({5, 0, 0});
    world->Play();
    // Moved after the burst is out. With zero start speed, a world-space particle has no reason to
    // leave x = 5.
    world->transform()->SetPosition({50, 0, 0});
    for (const auto& q : world->particles()) {
        EXPECT_NEAR(world->WorldPosition(q).x, 5.0f, 1e-5f);  // left where it was emitted
    }
}

TEST_F(ParticleSystemTest, SameSeedSameEffect) {
    auto setup = [](ParticleSystem& p) {
        p.burstCount = 20;
        p.shape = ParticleShape::Sphere;
        p.radius = 1.0f;
        p.startSpeed = {0.5f, 3.0f};
        p.startLifetime = {0.5f, 2.0f};
        p.seed = 1234;
    };
    ParticleSystem* a = AddEffect("a", setup);
    ParticleSystem* b = AddEffect("b", setup);
    a->Play();
    b->Play();
    a->Simulate(0.3f);
    b->Simulate(0.3f);
    // Must hold before the loop, which indexes b by a's count.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // Guards against a hollow match: two effects with all particles on one spot would also compare
    // equal.
    bool spread = false;
    for (std::size_t i = 0; i < a->particleCount(); ++i) {
        // Compared without tolerance, since equal seeds and equal steps should repeat the same
        // arithmetic.
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].remainingLifetime, b->particles()[i].remainingLifetime);
        spread = spread || a->particles()[i].position != a->particles()[0].position;
    }
    EXPECT_TRUE(spread);
}

TEST_F(ParticleSystemTest, AHiddenEffectIsUnlistedAndComesBackPlayingClean) {
    // Built by hand because AddEffect would turn playOnAwake off.
    auto effect = std::make_unique<ParticleSystem>();
    effect->burstCount = 8;
    effect->rateOverTime = 0.0f;
    effect->simulationSpace = SimulationSpace::World;
    SceneObject* object = scene.CreateObject("puff");
    auto* ps = static_cast<ParticleSystem*>(object->AddComponent(std::move(effect)));
    RenderList& list = scene.Service<RenderList>();
    EXPECT_TRUE(ps->isPlaying());  // plays on becoming active ...
    EXPECT_EQ(ps->particleCount(), 0u);
    object->transform().SetPosition({4, 0, 0});  // ... with its burst where the spawner puts it
    // A zero-length step releases the waiting burst without ageing or moving it.
    ps->Simulate(0.0f);
    ASSERT_EQ(ps->particleCount(), 8u);
    EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), glm::vec3(4, 0, 0));
    EXPECT_EQ(list.particleSystems(), std::vector<ParticleSystem*>{ps});

    object->SetActive(false);
    EXPECT_TRUE(list.particleSystems().empty());
    EXPECT_FALSE(ps->isAlive());
    object->SetActive(true);
    ps->Simulate(0.016f);
    // 8 and not 16: the particles from before hiding are gone, and the burst has come out once
    // more.
    EXPECT_EQ(ps->particleCount(), 8u);
    EXPECT_EQ(list.particleSystems().size(), 1u);

    // Opened only after the effect has run, so the 60 steps and the restarts at i = 0, 20 and 40
    // must manage with storage it already holds.
    PlomaTest::AllocationScope scope;
    for (int i = 0; i < 60; ++i) {
        ps->Simulate(0.016f);
        if (i % 20 == 0) {
            ps->Play();
        }
    }
    EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
