#include <gtest/gtest.h>

#include <string>

#include "framework/ecs/Entity.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"
#include "game/vehicles/ProxyCollider.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/vehicles/VehicleTestWorld.hpp"

using namespace VehicleTest;
using Halden::SceneObject;

namespace {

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
        EXPECT_EQ(car->rb, tractor->GetComponent<Halden::Rigidbody>());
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
        EXPECT_EQ(look->tractorAnimator->sceneObject(), tractor);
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
    EXPECT_EQ(record->switchWith->transform()->parent(), &area->transform());
    EXPECT_NE(Record<Ploma::CarSwitchBumperComponent>(record->switchWith->sceneObject()), nullptr);

    SceneObject* bump = record->switchCol->sceneObject();
    EXPECT_TRUE(Inside(&bump->transform(), area));
    ASSERT_NE(bump->GetComponent<Halden::BoxCollider>(), nullptr);
    EXPECT_FALSE(bump->GetComponent<Halden::BoxCollider>()->isTrigger);
    ASSERT_NE(bump->GetComponent<Halden::Rigidbody>(), nullptr);

    SceneObject* activator = record->activatorCol->sceneObject();
    EXPECT_TRUE(Inside(&activator->transform(), area));
    const auto* sphere = activator->GetComponent<Halden::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    // Wide enough that a tractor stopped at the bump, well ahead of the spot, is inside.
    EXPECT_EQ(sphere->radius, 9.0f);
    EXPECT_GT(sphere->radius, record->activatorRadius);
}

// The follow camera's framing on the screens the game meets: the tractor in
// the lower middle, the plot it is on and both neighbours (three 8 m columns)
// across even when it stands at the plot's far edge, and sky at the top only
// of a tall phone.
TEST(VehicleTemplates, CameraRigFramesTheFieldOnEveryScreen) {
    VehicleWorld world;
    SceneObject* rig = world.Spawn("CameraRig", {0.0f, 0.0f, 0.0f});
    const auto* record = Record<Ploma::CameraComponent>(rig);
    ASSERT_NE(record, nullptr);
    const auto* camera = rig->GetComponentInChildren<Halden::Camera>();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 target = -record->offset;  // the rig stands at the origin

    const Halden::ScopedScreen screen;
    const struct {
        const char* what;
        int width, height;
        bool portrait;
        bool sky;
    } screens[] = {
        {"a tall phone", 390, 844, true, true},
        {"a smaller phone", 360, 640, true, false},
        {"a tablet", 820, 1180, false, false},
        {"a phone on its side", 1280, 800, false, false},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        Halden::Screen::width = s.width;
        Halden::Screen::height = s.height;
        const glm::vec3 onScreen = camera->WorldToScreenPoint(target);
        EXPECT_NEAR(onScreen.x, s.width * 0.5f, 0.5f);
        EXPECT_GT(onScreen.y, s.height * 0.25f);
        EXPECT_LT(onScreen.y, s.height * 0.45f);
        if (s.portrait) {
            // The neighbours' near outer corners, 7.5 m behind a tractor at a plot's far edge.
            for (const float x : {-12.3f, 12.3f}) {
                const glm::vec3 corner = camera->WorldToScreenPoint(target + glm::vec3(x, 0.0f, -7.5f));
                EXPECT_GE(corner.x, 0.0f);
                EXPECT_LE(corner.x, float(s.width));
            }
        }
        const float topEdge = camera->ScreenPointToRay({s.width * 0.5f, float(s.height)}).direction.y;
        EXPECT_EQ(topEdge > 0.0f, s.sky) << "the top edge looks " << (topEdge > 0.0f ? "up" : "down");
    }
}

}  // namespace
