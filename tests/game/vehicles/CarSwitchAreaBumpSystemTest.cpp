#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"
#include "game/vehicles/ProxyCollider.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/vehicles/VehicleTestWorld.hpp"

using namespace VehicleTest;
using Halden::SceneObject;
using Ploma::CarMovementComponent;
using Ploma::CarSwitchAreaBumpComponent;
using Ploma::CarSwitchBumperComponent;

namespace {

// The sowing tractor driven toward a switch area at the origin, whose bump
// stands 3.4 units north of the parking spot; the area's template parks the
// harvesting tractor.
struct SwitchScene {
    explicit SwitchScene(float activatorRadius = 8.5f) {
        switchArea->activatorRadius = activatorRadius;
        switchArea->switchCol->OnEnterCollision.Subscribe([this](const Halden::Collision& c) {
            ++bumps;
            arrivedAt = c.sceneObject->transform().position();
            arrivedHeading = c.sceneObject->transform().localEulerAngles();
        });
        world.Start({Holder(sower), Holder(harvester), Holder(rig), Holder(area)}, Holder(sower),
                    Holder(rig));
        world.bus().OnVirtualPadActivated({0.0f, 0.0f});
    }

    VehicleWorld world;
    SceneObject* sower = world.Spawn("SowingTractor", {0.0f, 0.0f, 12.0f}, 180.0f);
    SceneObject* area = world.Spawn("SwitchArea", {0.0f, 0.0f, 0.0f});
    SceneObject* harvester = area->transform().Find("HarvestingTractor")->sceneObject();
    SceneObject* rig = world.Spawn("CameraRig", {0.0f, 0.0f, 0.0f});
    CarSwitchAreaBumpComponent* switchArea = Record<CarSwitchAreaBumpComponent>(area);
    SceneObject* bump = switchArea->switchCol->sceneObject();

    // Where the arriving tractor stood when it hit the bump, read before the swap.
    glm::vec3 arrivedAt{0.0f};
    glm::vec3 arrivedHeading{0.0f};
    int bumps = 0;

    // Holds the stick in one direction until `done`; the step it came, or -1.
    template <class F>
    int DriveUntil(glm::vec2 direction, int limit, F&& done) {
        for (int step = 1; step <= limit; ++step) {
            world.bus().OnVirtualPadMoved(direction);
            world.Step();
            if (done()) {
                return step;
            }
        }
        return -1;
    }
    bool DriveIntoTheBump() {
        const int before = bumps;
        return DriveUntil({0.0f, -1.0f}, 300, [&] { return bumps > before; }) > 0;
    }
    bool Armed() const { return bump->GetComponent<Halden::BoxCollider>()->enabled(); }
    float FromSpot(const SceneObject* o) const {
        const glm::vec3 p = o->transform().position();
        return std::hypot(p.x, p.z);
    }
};

// What a driven and a parked vehicle look like.
void ExpectDriven(const SceneObject* vehicle, bool driven) {
    SCOPED_TRACE(vehicle->name() + (driven ? " driven" : " parked"));
    EXPECT_EQ(Record<CarSwitchBumperComponent>(vehicle)->isActive, driven);
    EXPECT_EQ(Record<CarMovementComponent>(vehicle)->isActive, driven);
    EXPECT_EQ(vehicle->GetComponent<Halden::Rigidbody>()->isKinematic, !driven);
    EXPECT_EQ(vehicle->GetComponent<Halden::BoxCollider>()->enabled(), driven);
    const auto* look = Record<Ploma::CarAppearanceComponent>(vehicle);
    EXPECT_EQ(look->lightsParent->activeSelf(), driven);
    EXPECT_EQ(look->tractorAnimator->GetInteger("int_mode"), driven ? 1 : 0);
}

TEST(SwitchArea, ParksItsVehicleAtStart) {
    SwitchScene s;
    EXPECT_EQ(s.harvester->transform().parent(), &s.area->transform());
    EXPECT_EQ(s.harvester->transform().localPosition(), glm::vec3(0.0f));
    ExpectDriven(s.harvester, false);
    ExpectDriven(s.sower, true);
    EXPECT_TRUE(s.Armed());
}

TEST(SwitchArea, DrivingIntoTheBumpSwapsTheTractors) {
    SwitchScene s;
    Orvane::Entity* playerWhenCameraHeard = nullptr;
    s.world.bus().OnCameraTargetIsChanged.Subscribe([&](Halden::Transform*, Halden::Transform*) {
        playerWhenCameraHeard = s.world.bus().GetPlayerTractor();
    });
    ASSERT_TRUE(s.DriveIntoTheBump());

    // The camera heard of the switch while the old tractor was still the player's.
    EXPECT_EQ(playerWhenCameraHeard, EntityOf(s.sower));
    EXPECT_EQ(s.world.bus().GetPlayerTractor(), EntityOf(s.harvester));
    EXPECT_EQ(Record<Ploma::CameraComponent>(s.rig)->target, &s.harvester->transform());

    EXPECT_EQ(s.harvester->transform().parent(), nullptr);
    EXPECT_EQ(s.harvester->transform().position(), s.arrivedAt);
    EXPECT_NEAR(glm::distance(s.harvester->transform().localEulerAngles(), s.arrivedHeading), 0.0f, 1e-3f);
    ExpectDriven(s.harvester, true);

    EXPECT_EQ(s.sower->transform().parent(), &s.area->transform());
    EXPECT_EQ(s.sower->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(s.sower->transform().localEulerAngles(), glm::vec3(0.0f)), 0.0f, 1e-3f);
    ExpectDriven(s.sower, false);
    EXPECT_EQ(Record<CarMovementComponent>(s.sower)->motorForceMultiplier, 0.0f);
    EXPECT_EQ(s.switchArea->switchWith, Holder(s.sower));
    EXPECT_FALSE(s.Armed());
    EXPECT_TRUE(s.bump->GetComponent<Halden::Rigidbody>()->isKinematic);

    // The stick still held now drives the new tractor; the parked one keeps still.
    const glm::vec3 parked = s.sower->transform().position();
    const glm::vec3 from = s.harvester->transform().position();
    s.DriveUntil({1.0f, 0.0f}, 20, [] { return false; });
    EXPECT_GT(glm::distance(s.harvester->transform().position(), from), 1.0f);
    EXPECT_EQ(s.sower->transform().position(), parked);
    EXPECT_EQ(Record<CarMovementComponent>(s.sower)->motorForceMultiplier, 0.0f);
}

TEST(SwitchArea, TheBumpStaysDisarmedUntilAVehicleLeavesTheActivatorFartherThanItsRadius) {
    struct Case {
        float activatorRadius;
        bool rearms;
    };
    // The activator trigger reaches 9 from the spot; a tractor clears it a little beyond that.
    for (const Case& c : {Case{8.5f, true}, Case{13.0f, false}}) {
        SCOPED_TRACE("activator radius " + std::to_string(c.activatorRadius));
        SwitchScene s(c.activatorRadius);
        ASSERT_TRUE(s.DriveIntoTheBump());
        ASSERT_LT(s.FromSpot(s.harvester), 9.0f + 2.0f) << "the new tractor starts inside the activator";

        // Driving off northward, out of the trigger and far beyond it.
        const int rearmed = s.DriveUntil({0.0f, 1.0f}, 150, [&] { return s.Armed(); });
        if (!c.rearms) {
            EXPECT_EQ(rearmed, -1);
            EXPECT_GT(s.FromSpot(s.harvester), 20.0f);
            continue;
        }
        ASSERT_GT(rearmed, 0);
        EXPECT_GT(s.FromSpot(s.harvester), c.activatorRadius);
        EXPECT_FALSE(s.bump->GetComponent<Halden::Rigidbody>()->isKinematic);

        // Armed again: coming back swaps once more.
        ASSERT_TRUE(s.DriveIntoTheBump());
        EXPECT_EQ(s.world.bus().GetPlayerTractor(), EntityOf(s.sower));
        ExpectDriven(s.sower, true);
        ExpectDriven(s.harvester, false);
    }
}

TEST(SwitchArea, LeavingTheActivatorReArmsOnlyBeyondTheRadius) {
    SwitchScene s(5.0f);
    ASSERT_TRUE(s.DriveIntoTheBump());
    auto* collider = s.harvester->GetComponent<Halden::BoxCollider>();
    SceneObject* stranger = s.world.Car({10.0f, 0.0f, 0.0f});
    s.switchArea->activatorCol->OnTriggerExit(*stranger->GetComponent<Halden::BoxCollider>());
    EXPECT_FALSE(s.Armed()) << "a body without a bumper counts for nothing";

    struct Case {
        glm::vec3 at;
        bool rearms;
    };
    // Heights do not count.
    for (const Case& c : {Case{{3.0f, 9.0f, 4.0f}, false}, Case{{3.0f, 0.0f, 4.01f}, true}}) {
        s.harvester->transform().SetPosition(c.at);
        s.switchArea->activatorCol->OnTriggerExit(*collider);
        EXPECT_EQ(s.Armed(), c.rearms) << "leaving at z " << c.at.z;
    }
}

TEST(SwitchArea, BumpsByAnythingButAnActiveBumperDoNothing) {
    SwitchScene s;
    SceneObject* ball = s.world.scene.CreateObject("Ball");
    SceneObject* car = s.world.Car({8.0f, 0.0f, 8.0f});  // a holder without a bumper
    for (SceneObject* other : {ball, car, s.harvester}) {
        SCOPED_TRACE(other->name());
        Halden::Collision contact;
        contact.sceneObject = other;
        s.switchArea->switchCol->OnCollisionEnter(contact);
        EXPECT_TRUE(s.Armed());
        EXPECT_EQ(s.world.player, Holder(s.sower));
        EXPECT_EQ(s.switchArea->switchWith, Holder(s.harvester));
    }
}

}  // namespace

namespace {

// The nearest gap along z between the front of the tractor swapped in at the
// bump (its header or bumper, facing the spot) and the front of the one now
// parked on the spot: they must not clip into each other.
TEST(SwitchArea, TheSwappedInTractorStandsClearOfTheParkedOne) {
    SwitchScene s;
    auto frontZ = [](const SceneObject* tractor, const char* part, float reach) {
        return tractor->transform().Find(part)->position().z + reach;
    };
    ASSERT_TRUE(s.DriveIntoTheBump());
    // The harvester faces the spot (-z): its header's near edge against the parked sower's bumper.
    const float header = s.harvester->transform().Find("Header/Tray")->position().z - 0.25f;
    EXPECT_GT(header - frontZ(s.sower, "Model/Bumper", 0.1f), 1.0f);

    // Off and back with the harvester: the sower now comes out at the bump.
    ASSERT_GT(s.DriveUntil({0.0f, 1.0f}, 200, [&] { return s.Armed(); }), 0);
    ASSERT_TRUE(s.DriveIntoTheBump());
    const float bumper = s.sower->transform().Find("Model/Bumper")->position().z - 0.1f;
    EXPECT_GT(bumper - (s.harvester->transform().Find("Header/Tray")->position().z + 0.25f), 1.0f);
}

}  // namespace
