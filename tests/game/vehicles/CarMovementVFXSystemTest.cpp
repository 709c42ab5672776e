/*
 * Checks that a vehicle's two particle effects follow the pad: the driving effect runs from the
 * start and from each touch, and a release swaps it for a single burst. The fixture starts the
 * world with a spawned tractor as the player. Tests raise pad events on the bus, read the play
 * state straight after, and advance the particles by hand to see a burst run out.
 */
#include <gtest/gtest.h>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/vehicles/VehicleTestWorld.hpp"

using namespace VehicleTest;
using Ploma::CarMovementVFXComponent;

namespace {

struct Effects : ::testing::Test {
    VehicleWorld world;
    Halden::SceneObject* tractor = world.Spawn("SowingTractor", {0.0f, 0.0f, 0.0f});
    CarMovementVFXComponent* vfx = Record<CarMovementVFXComponent>(tractor);
    // Both effects come from the tractor's record, so world, tractor and record must be declared
    // first, in that order.
    Halden::ParticleSystem* driving = vfx->startMovingVFX;
    Halden::ParticleSystem* burst = vfx->stopMovingVFX;

    void SetUp() override { world.Start({Holder(tractor)}, Holder(tractor)); }

    // Lets the effects run for a while, as frames would.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            driving->Simulate(0.02f);
            burst->Simulate(0.02f);
            world.Step();
        }
    }
};

TEST_F(Effects, ActivationStartsTheDrivingEffect) {
    // No pad event has been raised yet; starting the world with this tractor as the player is
    // enough.
    EXPECT_TRUE(driving->isPlaying());
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(Effects, EachReleaseBurstsOnceAndEachTouchRestartsTheDrivingEffect) {
    Orvane::GameEvent& bus = world.bus();
    // The second round shows that a burst which has fully died can play again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        bus.OnVirtualPadActivated({0.0f, 0.0f});
        bus.OnVirtualPadMoved({0.0f, 1.0f});
        Play(0.5f);
        EXPECT_TRUE(driving->isPlaying());
        EXPECT_FALSE(burst->isPlaying());

        bus.OnVirtualPadDeactivated({0.0f, 1.0f});
        EXPECT_FALSE(driving->isPlaying());
        EXPECT_TRUE(burst->isPlaying());
        // One short tick lets the burst emit, and the count is read before its particles expire.
        burst->Simulate(0.02f);
        EXPECT_EQ(burst->particleCount(), static_cast<std::size_t>(burst->burstCount));
        // Standing still plays no further bursts.
        Play(2.0f);
        EXPECT_FALSE(burst->isAlive());
        EXPECT_FALSE(driving->isPlaying());
    }
}

TEST_F(Effects, VehiclesWithoutEffectsAreLeftAlone) {
    Halden::SceneObject* plain = world.Car({10.0f, 0.0f, 0.0f});
    world.bus().onSpawnedEntity(Holder(plain)->ToEntity());
    // The plain car becomes the player, so the touch, release and switch below concern a vehicle
    // with no effects. The tractor's driving effect must keep playing through all three.
    world.player = Holder(plain);
    world.bus().OnVirtualPadActivated({0.0f, 0.0f});
    world.bus().OnVirtualPadDeactivated({0.0f, 0.0f});
    world.bus().OnCarSwitchOutOf(EntityOf(plain));
    EXPECT_TRUE(driving->isPlaying());
    EXPECT_FALSE(burst->isPlaying());
}

}  // namespace
