/*
 * Spawns the vehicle templates and checks how the resulting copies are put together: record
 * references, colliders and animator parameters. Building a VehicleWorld comes first, as its
 * constructor installs the game types before a template is read. No test here calls Start, so the
 * records are read from the holders as the template left them, without systems or physics steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ecs/Entity.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"
#include "game/vehicles/ProxyCollider.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/vehicles/VehicleTestWorld.hpp"

using namespace VehicleTest;
using Halden::SceneObject;

namespace {

// Null counts as outside, which turns a reference the template left empty into a failed
// expectation.
bool Inside(const Halden::Transform* part, const SceneObject* root) {
    return part != nullptr && part->IsChildOf(&root->transform());
}

// The references of a copy must point into the copy, not back at the template.
TEST(VehicleTemplates, TractorsAreWiredToTheirOwnParts) {
    VehicleWorld world;
    for (const char* name : {"SowingTractor", "HarvestingTractor"}) {
        SCOPED_TRACE(name);
        SceneObject* tractor = world.Spawn(name, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(tractor->GetComponent<Halden::BoxCollider>(), nullptr);
        ASSERT_NE(Record<Ploma::CarSwitchBumperComponent>(tractor), nullptr);

        const auto* car = Record<Ploma::CarMovementComponent>(tractor);
        ASSERT_NE(car, nullptr);
        // Compared by identity: a reference still aimed at another tractor's body would pass a
        // mere null check.
        EXPECT_EQ(car->rb, tractor->GetComponent<Halden::Rigidbody>());
        // The counts are checked before the loops, because a loop over an empty list would pass
        // without testing a single part.
        EXPECT_EQ(car->frontWheelParents.size(), 2u);
        EXPECT_EQ(car->wheels.size(), 4u);
        for (const Halden::Transform* part : car->frontWheelParents) {
            EXPECT_TRUE(Inside(part, tractor));
        }
        for (const Halden::Transform* part : car->wheels) {
            EXPECT_TRUE(Inside(part, tractor));
        }

        const auto* vfx = Record<Ploma::CarMovementVFXComponent>(tractor);
        ASSERT_NE(vfx, nullptr);
        EXPECT_TRUE(Inside(vfx->startMovingVFX->transform(), tractor));
        EXPECT_TRUE(Inside(vfx->stopMovingVFX->transform(), tractor));
        EXPECT_FALSE(vfx->startMovingVFX->playOnAwake) << "the systems start the effects";

        const auto* look = Record<Ploma::CarAppearanceComponent>(tractor);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(Inside(&look->lightsParent->transform(), tractor));
        // The animator has to sit on the tractor's root itself, while the lights may hang anywhere
        // below it.
        EXPECT_EQ(look->tractorAnimator->sceneObject(), tractor);
        // Setting a parameter the animator does not declare ends the process, so the names are
        // checked here.
        EXPECT_TRUE(look->tractorAnimator->HasParameter("int_mode"));
        EXPECT_TRUE(look->tractorAnimator->HasParameter("tri_show"));
    }
}

TEST(VehicleTemplates, SwitchAreaParksTheHarvesterBesideASolidBumpInAWideActivator) {
    VehicleWorld world;
    SceneObject* area = world.Spawn("SwitchArea", {0.0f, 0.0f, 0.0f});
    const auto* record = Record<Ploma::CarSwitchAreaBumpComponent>(area);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->activatorRadius, 8.5f);
    ASSERT_NE(record->switchWith, nullptr);
    // The parked tractor must be a direct child of the area, not just somewhere below it.
    EXPECT_EQ(record->switchWith->transform()->parent(), &area->transform());
    EXPECT_NE(Record<Ploma::CarSwitchBumperComponent>(record->switchWith->sceneObject()), nullptr);

    SceneObject* bump = record->switchCol->sceneObject();
    EXPECT_TRUE(Inside(&bump->transform(), area));
    ASSERT_NE(bump->GetComponent<Halden::BoxCollider>(), nullptr);
    // The swap hangs on a collision event of the bump and the re-arming on a trigger exit of the
    // activator, hence one solid collider and one trigger.
    EXPECT_FALSE(bump->GetComponent<Halden::BoxCollider>()->isTrigger);
    ASSERT_NE(bump->GetComponent<Halden::Rigidbody>(), nullptr);

    SceneObject* activator = record->activatorCol->sceneObject();
    EXPECT_TRUE(Inside(&activator->transform(), area));
    const auto* sphere = activator->GetComponent<Halden::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    // Wide enough that a tractor stopped at the bump, well ahead of the spot, is inside.
    EXPECT_EQ(sphere->radius, 9.0f);
    // An exit is reported about 9 units out and re-arms the bump beyond 8.5. With the radius the
    // larger of the two, say 13, the exit would come too early to count and the bump would stay
    // disarmed.
    EXPECT_GT(sphere->radius, record->activatorRadius);
}

}  // namespace
