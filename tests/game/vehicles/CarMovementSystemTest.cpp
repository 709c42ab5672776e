/*
 * Drives cars through the bus's pad events and fixed steps, then reads the result from the
 * movement record, the rigidbody and the transform. Pad events change the throttle and direction
 * at once, while ramp, velocity, heading and wheel spin change only when the world steps, so most
 * tests raise an event, step, then compare. The fixture starts one car as the player before each
 * test. The last test builds its own world with three cars to check how speeds follow shared
 * stats. Expected values are worked out for a step of 0.02 s unless a test passes another length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/services/save/SaveData.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/vehicles/VehicleTestWorld.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace VehicleTest;
using Ploma::CarMovementComponent;

namespace {

// One drivable body, the player's, started with the vehicles' systems.
struct OneCar : ::testing::Test {
    VehicleWorld world;
    // Initialisers run in declaration order: the world must exist before it can make the body, and
    // the body before its record and rigidbody can be looked up. Keep these four in this order.
    Halden::SceneObject* body = world.Car({0.0f, 0.0f, 0.0f});
    CarMovementComponent* car = Record<CarMovementComponent>(body);
    Halden::Rigidbody* rb = body->GetComponent<Halden::Rigidbody>();

    void SetUp() override { world.Start({Holder(body)}, Holder(body)); }

    glm::vec3 Position() const { return body->transform().position(); }
    // Degrees from +z, growing towards +x, which is the pad's own convention with x to the side
    // and y ahead: a stick at (0.6, 0.8) should end at about 36.87.
    float Heading() const {
        const glm::vec3 f = body->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(OneCar, ThrottleAndRampFollowThePad) {
    Orvane::GameEvent& bus = world.bus();
    // Set by hand so that the touch has something to change; otherwise the check below could pass
    // on a body that was dynamic all along.
    rb->isKinematic = true;

    // Touching makes the body dynamic but gives no throttle yet.
    bus.OnVirtualPadActivated({0.3f, 0.4f});
    EXPECT_FALSE(rb->isKinematic);
    // The touch point (0.3, 0.4) has length 0.5, so a throttle of 0 shows that the point itself is
    // not read as a deflection.
    EXPECT_EQ(car->motorForceMultiplier, 0.0f);
    EXPECT_EQ(car->currentMoveDirection, glm::vec2(0.0f));

    // The throttle is how far the stick is pushed: (0, 0.5) has length 0.5.
    bus.OnVirtualPadMoved({0.0f, 0.5f});
    EXPECT_EQ(car->motorForceMultiplier, 0.5f);
    EXPECT_EQ(car->currentMoveDirection, glm::vec2(0.0f, 0.5f));

    // A stick exactly at the centre keeps the last direction and throttle.
    bus.OnVirtualPadMoved({0.0f, 0.0f});
    EXPECT_EQ(car->motorForceMultiplier, 0.5f);
    EXPECT_EQ(car->currentMoveDirection, glm::vec2(0.0f, 0.5f));

    // Ten steps of 0.02 s at one unit per second raise the ramp from 0 to 0.2.
    world.Step(10);
    EXPECT_NEAR(car->currentAccelerationScale, 0.2f, 1e-5f);

    // Release: the body halts at once and the ramp runs down at twice its rise.
    bus.OnVirtualPadDeactivated({0.0f, 0.5f});
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(car->motorForceMultiplier, 0.0f);
    // Taken before any further step, so even one step of coasting after the release would show as
    // a difference.
    const glm::vec3 halted = Position();
    world.Step(3);
    EXPECT_EQ(Position(), halted);
    // Each step now takes off 0.04 instead of adding 0.02: 0.2 - 0.12 leaves 0.08. The ramp keeps
    // falling while the body is held still.
    EXPECT_NEAR(car->currentAccelerationScale, 0.2f - 3 * 0.04f, 1e-5f);

    // A quick re-touch creeps on what is left of the ramp alone.
    bus.OnVirtualPadActivated({0.0f, 0.0f});
    world.Step();
    // The fourth falling step leaves 0.04. With no throttle the ramp counts for half, so the speed
    // is 600 * 0.04 * 0.5 * 0.02 = 0.24 units per second. The ramp is lowered before the speed is
    // worked out, otherwise 0.08 would give 0.48.
    const float ramp = 0.2f - 4 * 0.04f;
    EXPECT_NEAR(car->currentAccelerationScale, ramp, 1e-5f);
    EXPECT_NEAR(glm::length(rb->velocity), 600.0f * ramp * 0.5f * STEP, 1e-4f);
    EXPECT_GT(Position().z, halted.z);

    // Down to nothing, and no further.
    world.Step(5);
    // The first of these five steps already uses up the last 0.04; the other four would take the
    // ramp to -0.16 without the lower clamp.
    EXPECT_EQ(car->currentAccelerationScale, 0.0f);
    EXPECT_EQ(glm::length(rb->velocity), 0.0f);
}

TEST_F(OneCar, RampRisesAboveTheDeadZoneAndFallsTwiceAsFastWithinClamps) {
    struct Case {
        float throttle;
        float ramp;
        float expected;
    };
    // One 0.02 s step with accelerationSpeed 1.
    for (const Case& c : {Case{0.5f, 0.30f, 0.32f}, Case{0.011f, 0.30f, 0.32f}, Case{0.01f, 0.30f, 0.26f},
                          Case{0.0f, 0.30f, 0.26f}, Case{1.0f, 0.99f, 1.0f}, Case{0.0f, 0.03f, 0.0f}}) {
        SCOPED_TRACE("throttle " + std::to_string(c.throttle) + ", ramp " + std::to_string(c.ramp));
        // Both inputs are written straight into the record, so each case is independent of the
        // ramp the previous one left behind.
        car->motorForceMultiplier = c.throttle;
        car->currentAccelerationScale = c.ramp;
        world.Step();
        EXPECT_NEAR(car->currentAccelerationScale, c.expected, 1e-6f);
    }
}

TEST_F(OneCar, FullDeflectionWithAFullRampMakesTwelveUnitsPerSecond) {
    Orvane::GameEvent& bus = world.bus();
    bus.OnVirtualPadActivated({0.0f, 0.0f});
    bus.OnVirtualPadMoved({0.6f, 0.8f});
    world.Step(100);  // the ramp is full after 50 steps; the heading has settled
    // An exact comparison holds because the ramp is clamped to 1; a plain sum of 0.02 steps could
    // miss it by a rounding error.
    EXPECT_EQ(car->currentAccelerationScale, 1.0f);
    EXPECT_NEAR(Heading(), glm::degrees(std::atan2(0.6f, 0.8f)), 0.01f);

    const glm::vec3 from = Position();
    // Fifty steps are one second, so the distance covered equals the speed: 600 * 0.02 = 12 with
    // throttle and ramp both full.
    world.Step(50);
    EXPECT_NEAR(glm::distance(from, Position()), 12.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rb->velocity), 12.0f, 1e-4f);
}

TEST_F(OneCar, TurningNeverChangesPitchAndFrontWheelsLead) {
    Halden::SceneObject* pivot = world.scene.CreateObject("Pivot", &body->transform());
    pivot->transform().SetLocalPosition({0.8f, 0.4f, 1.0f});
    car->frontWheelParents.push_back(&pivot->transform());
    car->rotateSpeed = 20.0f;  // settles well within the second before levelling

    struct Case {
        float pitch;
        glm::vec2 direction;
    };
    for (const Case& c :
         {Case{8.0f, {1.0f, 0.0f}}, Case{-8.0f, {-0.7f, -0.7f}}, Case{15.0f, {0.0f, -1.0f}}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        body->transform().SetLocalEulerAngles({c.pitch, 0.0f, 0.0f});
        pivot->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        // The timer carries over between cases. One case takes 21 steps, 0.42 s, so the third
        // would pass one second and be levelled, losing the pitch under test.
        car->resetRotationTime = 0.0f;  // no levelling inside this case
        // Read back rather than taken from the case, since Euler angles may return in another
        // range, such as 352 for -8.
        const float pitchBefore = body->transform().localEulerAngles().x;
        const glm::vec3 target = glm::normalize(glm::vec3(c.direction.x, 0.0f, c.direction.y));

        world.bus().OnVirtualPadMoved(c.direction);
        world.Step();
        EXPECT_NEAR(body->transform().localEulerAngles().x, pitchBefore, 1e-3f);
        // Four times the rate: the wheels point nearer the target than the body.
        auto flat = [](glm::vec3 v) { return glm::normalize(glm::vec3(v.x, 0.0f, v.z)); };
        // Both vectors are flattened and of unit length, so a larger dot product means a smaller
        // angle to the target, whatever the pitch.
        EXPECT_GT(glm::dot(flat(pivot->transform().forward()), target),
                  glm::dot(flat(body->transform().forward()), target));

        world.Step(20);
        EXPECT_NEAR(body->transform().localEulerAngles().x, pitchBefore, 1e-3f);
        EXPECT_NEAR(glm::dot(flat(body->transform().forward()), target), 1.0f, 1e-5f);
        rb->isKinematic = true;  // keep the body near the origin between cases
    }
}

TEST_F(OneCar, WheelsSpinAboutTheirOwnRightAxisByTheSpeedEveryStep) {
    // A wheel on a steered pivot: its own right axis is not the body's.
    Halden::SceneObject* pivot = world.scene.CreateObject("Pivot", &body->transform());
    pivot->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    Halden::SceneObject* wheel = world.scene.CreateObject("Wheel", &pivot->transform());
    car->wheels.push_back(&wheel->transform());
    car->motorForceMultiplier = 1.0f;
    car->currentAccelerationScale = 1.0f;
    car->wheelSpinSpeed = 2.0f;

    // The axes are taken before the step: an unchanged right axis proves the wheel turned about
    // it, and the angle between the old and new forward gives the amount.
    const glm::vec3 right = wheel->transform().right();
    const glm::vec3 forward = wheel->transform().forward();
    world.Step();
    // 12 units/s for 2 degrees each: 24 degrees in this one step, whatever its length.
    EXPECT_NEAR(glm::distance(wheel->transform().right(), right), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(wheel->transform().forward(), forward))), 24.0f, 1e-2f);
    // Rolling forward: the wheel's front dips.
    EXPECT_LT(wheel->transform().forward().y, 0.0f);
}

TEST_F(OneCar, LevelsTheBodyOnceMoreThanASecondHasPassed) {
    // Quarter-second steps add up exactly, so the strict comparison shows.
    const glm::vec3 tilted{6.0f, 40.0f, 9.0f};
    // The second round passes only if levelling also restarts the timer; a leftover second would
    // level the body too early.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        body->transform().SetLocalEulerAngles(tilted);
        world.Step(4, 0.25f);
        EXPECT_NEAR(body->transform().localEulerAngles().x, 6.0f, 1e-3f)
            << "exactly 1 s is not more than 1 s";
        world.Step(1, 0.25f);
        const glm::vec3 levelled = body->transform().localEulerAngles();
        EXPECT_NEAR(levelled.x, 0.0f, 1e-3f);
        // Only pitch and roll are cleared. The heading stays at 40, so levelling does not turn the
        // car.
        EXPECT_NEAR(levelled.y, 40.0f, 1e-3f);
        EXPECT_NEAR(levelled.z, 0.0f, 1e-3f);
        EXPECT_EQ(car->resetRotationTime, 0.0f);
    }
}

TEST_F(OneCar, ReportsEveryStepWhileActiveAndIgnoresThePadWhileInactive) {
    body->transform().SetPosition({3.0f, 0.0f, -2.0f});
    std::vector<glm::vec2> moved;
    world.bus().OnCarMoved.Subscribe([&](CarMovementComponent* c, glm::vec2 pos) {
        EXPECT_EQ(c, car);
        moved.push_back(pos);
    });
    world.Step(3);
    // The report carries the ground position, x and z, once per step, even for a car standing
    // still.
    EXPECT_EQ(moved, (std::vector<glm::vec2>(3, glm::vec2(3.0f, -2.0f))));

    int raised = 0;
    world.bus().OnCarStartedMoving.Subscribe([&](CarMovementComponent*) { ++raised; });
    world.bus().OnCarStoppedMoving.Subscribe([&](CarMovementComponent*) { ++raised; });
    world.bus().OnCarSwitchOutOf(EntityOf(body));
    EXPECT_FALSE(car->isActive);
    // Cleared after the switch, so that anything raised by the switch itself is not counted
    // against the pad events below.
    raised = 0;
    moved.clear();
    const bool kinematic = rb->isKinematic;

    world.bus().OnVirtualPadActivated({0.0f, 0.0f});
    world.bus().OnVirtualPadMoved({1.0f, 0.0f});
    world.bus().OnVirtualPadDeactivated({1.0f, 0.0f});
    world.Step(3);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(rb->isKinematic, kinematic);
    EXPECT_EQ(car->currentMoveDirection, glm::vec2(0.0f));
}

TEST_F(OneCar, ASteadyStepAllocatesNothing) {
    world.bus().OnCarMoved.Subscribe([](CarMovementComponent*, glm::vec2) {});
    world.bus().OnVirtualPadMoved({0.5f, 0.5f});
    // Two steps run before counting starts, so one-off allocations on the first steps are left out
    // and only the repeating cost is measured.
    world.Step(2);
    PlomaTest::AllocationScope scope;
    world.Step(10);
    EXPECT_EQ(scope.count(), 0u);
}

}  // namespace

namespace {

// Two tractors naming one MovementStat, a third naming another.
TEST(CarMovementStat, SpeedComesFromTheSharedStatAndFollowsUpgrades) {
    Ploma::MovementStat shared, other;
    shared.initialMoveSpeed = 700;
    other.initialMoveSpeed = 500;
    Orvane::SaveData save;
    shared.SetSaveData(&save.movementStat);
    shared.IncreaseMoveSpeedIncrement(50);

    // Declared after the stats and the save data, so it is destroyed first: its receivers hold
    // plain pointers to the stats.
    VehicleWorld world;
    std::vector<Halden::SceneObject*> bodies;
    std::vector<Ploma::UpgradeReceiverComponent*> receivers;
    for (Ploma::MovementStat* stat : {&shared, &shared, &other}) {
        Halden::SceneObject* body = world.Car({bodies.size() * 10.0f, 0.0f, 0.0f});
        auto receiver = std::make_unique<Ploma::UpgradeReceiverComponent>();
        receiver->movementStat = stat;
        // The plain pointer is taken before the move, which leaves the unique_ptr empty; the
        // holder owns the receiver from then on.
        receivers.push_back(receiver.get());
        Holder(body)->components.push_back(std::move(receiver));
        bodies.push_back(body);
    }
    world.Start({Holder(bodies[0]), Holder(bodies[1]), Holder(bodies[2])}, Holder(bodies[0]));
    auto speed = [&](int i) {
        const CarMovementComponent* car = Record<CarMovementComponent>(bodies[static_cast<std::size_t>(i)]);
        // The record keeps base and upgrade apart; the first car's 750 is 700 + 50.
        return car->initialMoveSpeed + static_cast<float>(car->motorForceIncrement);
    };
    EXPECT_EQ(speed(0), 750.0f);
    EXPECT_EQ(speed(1), 750.0f);
    EXPECT_EQ(speed(2), 500.0f);

    // An upgrade bought through the second tractor reaches the first too.
    shared.IncreaseMoveSpeedIncrement(100);
    world.bus().OnUpgradeReceiverUpdated(receivers[1]);
    EXPECT_EQ(speed(0), 850.0f);
    EXPECT_EQ(speed(1), 850.0f);
    EXPECT_EQ(speed(2), 500.0f);

    // A receiver without a MovementStat changes no vehicle.
    receivers[2]->movementStat = nullptr;
    // The shared stat now stands at 950, but the event names a receiver with no stat, so the first
    // car keeps its 850.
    shared.IncreaseMoveSpeedIncrement(100);
    world.bus().OnUpgradeReceiverUpdated(receivers[2]);
    EXPECT_EQ(speed(0), 850.0f);
}

}  // namespace
