/*
 * Checks how the camera rig follows a target and glides to a new one. Tests raise target requests
 * on the bus, advance the world by frames, and then read the rig's position and the camera
 * record's transition fields. The fixture starts with the rig on car A and records the old and new
 * target of each change announced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/vehicles/VehicleTestWorld.hpp"

using namespace VehicleTest;
using Ploma::CameraComponent;

namespace {

const glm::vec3 OFFSET{0.0f, 20.0f, -14.0f};

// A rig following car A, with a second car B to switch to.
struct CameraRig : ::testing::Test {
    VehicleWorld world;
    Halden::SceneObject* a = world.Car({0.0f, 0.0f, 0.0f});
    Halden::SceneObject* b = world.Car({10.0f, 0.0f, 4.0f});
    Halden::SceneObject* rig = world.scene.CreateObject("Rig");
    CameraComponent* camera = nullptr;
    std::vector<std::pair<Halden::Transform*, Halden::Transform*>> changes;

    void SetUp() override {
        // The record is filled in before the world starts. The raw pointer stays valid after the
        // move, since only ownership passes to the entity.
        auto record = std::make_unique<CameraComponent>();
        record->offset = OFFSET;
        record->defaultTransitionDuration = 2.0f;
        camera = record.get();
        rig->AddComponent<Orvane::EntityComponent>()->components.push_back(std::move(record));
        world.Start({Holder(a), Holder(b), Holder(rig)}, Holder(a), Holder(rig));
        // Subscribed after the start, so the list holds only changes asked for by a test.
        world.bus().OnCameraTargetIsChanged.Subscribe(
            [this](Halden::Transform* from, Halden::Transform* to) { changes.emplace_back(from, to); });
        world.Frame(0.016f);
    }
    glm::vec3 Rig() const { return rig->transform().position(); }
    Halden::Transform* A() const { return &a->transform(); }
    Halden::Transform* B() const { return &b->transform(); }
};

TEST_F(CameraRig, FollowsItsTargetAtTheOffset) {
    EXPECT_EQ(camera->target, A());
    EXPECT_EQ(Rig(), OFFSET);
    a->transform().SetPosition({1.0f, 0.0f, 2.0f});
    world.Frame(0.016f);
    EXPECT_EQ(Rig(), glm::vec3(1.0f, 0.0f, 2.0f) + OFFSET);
}

TEST_F(CameraRig, GlidesFromWhereItIsEachFrameAndLandsExactlyWhenTheTimeIsUp) {
    world.bus().OnChangeCameraTarget(B(), 1.0f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(A(), B()));
    const glm::vec3 goal = B()->position() + OFFSET;

    // The curve starts again from the current position every frame.
    glm::vec3 expected = Rig();
    for (float t : {0.3f, 0.6f, 0.9f}) {
        SCOPED_TRACE("at " + std::to_string(t));
        // Smoothstep of the elapsed share of the one-second duration: 0.216, 0.648 and 0.972 at
        // the three frames. Applied to the distance still left, these leave 0.784 x 0.352 x 0.028,
        // about 0.8 percent of the way, so the rig is close to the goal but not on it.
        const float eased = 3.0f * t * t - 2.0f * t * t * t;
        expected += (goal - expected) * eased;
        world.Frame(0.3f);
        EXPECT_NEAR(glm::distance(Rig(), expected), 0.0f, 1e-4f);
        EXPECT_NE(Rig(), goal);
        EXPECT_TRUE(camera->isChangingTarget);
    }
    world.Frame(0.3f);  // 1.2 s: the first frame past the duration
    EXPECT_EQ(Rig(), goal);
    EXPECT_FALSE(camera->isChangingTarget);

    // With the glide over, the rig follows the car in a single frame, without easing.
    b->transform().SetPosition({12.0f, 0.0f, 5.0f});
    world.Frame(0.016f);
    EXPECT_EQ(Rig(), glm::vec3(12.0f, 0.0f, 5.0f) + OFFSET);
}

TEST_F(CameraRig, ChasesATargetThatMovesDuringTheGlide) {
    world.bus().OnChangeCameraTarget(B(), 0.5f);
    world.Frame(0.2f);
    b->transform().SetPosition({-6.0f, 0.0f, 9.0f});
    world.Frame(0.2f);
    // The third frame brings the time to 0.6 s, past the 0.5 s asked for. The rig lands on the
    // car's present place, not the one it had when the glide began.
    world.Frame(0.2f);
    EXPECT_EQ(Rig(), glm::vec3(-6.0f, 0.0f, 9.0f) + OFFSET);
}

TEST_F(CameraRig, NegativeDurationsTakeTheRigDefault) {
    struct Case {
        float asked;
        float used;
    };
    // Below zero means the rig's default of 2 s; zero is a real duration and is kept.
    for (const Case& c : {Case{-1.0f, 2.0f}, Case{-0.25f, 2.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE("asked " + std::to_string(c.asked));
        world.bus().OnPeekPlot(B(), c.asked);
        EXPECT_EQ(camera->currentTransitionDuration, c.used);
        EXPECT_TRUE(camera->isChangingTarget);
        // No frame runs between the requests, so this shows the clock at the start of a glide.
        EXPECT_EQ(camera->transitionTime, 0.0f);
    }
    // The vehicle switch asks for the default.
    world.bus().SetPlayerTractor(Holder(a));
    EXPECT_EQ(camera->target, A());
    // The last case left a duration of 0, so the 2 here must come from the switch itself.
    EXPECT_EQ(camera->currentTransitionDuration, 2.0f);
}

TEST_F(CameraRig, AZeroDurationIsACut) {
    world.bus().OnUnpeekPlot(B(), 0.0f);
    // Even a cut takes effect in the next frame; the request alone only marks the change as under
    // way.
    world.Frame(0.016f);
    EXPECT_EQ(Rig(), B()->position() + OFFSET);
    EXPECT_FALSE(camera->isChangingTarget);
}

TEST_F(CameraRig, ReportsTheOldTargetEvenWhenItStaysTheSame) {
    world.bus().OnChangeCameraTarget(A(), 1.0f);
    world.bus().OnUnpeekPlot(B(), 1.0f);
    world.bus().OnPeekPlot(B(), 1.0f);
    // The first of each pair is the target just before that request, so the entries chain together
    // across three different events.
    EXPECT_EQ(changes, (std::vector<std::pair<Halden::Transform*, Halden::Transform*>>{
                           {A(), A()}, {A(), B()}, {B(), B()}}));
}

}  // namespace
