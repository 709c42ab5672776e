// A frame of a planted field allocates nothing: growth, motion under the
// tractors, the cutter's and the sower's questions, the effects and the
// scene's draw-list collect.
#include <gtest/gtest.h>

#include "framework/ecs/Entity.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/field/CropTestWorld.hpp"
#include "tests/support/AllocationCounter.hpp"

using CropTest::CropWorld;
using CropTest::EntityOf;

namespace {

struct CropFrames : ::testing::Test {
    CropWorld world;
    Halden::SceneObject* sower = world.Spawn("SowingTractor", {0.0f, 0.0f, 4.0f});
    Halden::SceneObject* cropper = world.Spawn("HarvestingTractor", {0.0f, 0.0f, -3.0f});
    Halden::DrawList drawList;

    void SetUp() override {
        Halden::SceneObject* eye = world.scene.CreateObject("Camera");
        eye->transform().SetPosition({0.0f, 22.0f, -19.0f});
        eye->transform().SetEulerAngles({50.0f, 0.0f, 0.0f});
        eye->AddComponent<Halden::Camera>();
        // Three plots of 6 x 6 around the tractors, one of each kind.
        const char* kinds[] = {"Wheat", "Corn", "Pumpkin"};
        for (int plot = 0; plot < 3; ++plot) {
            world.AddPoints(CropTest::Kind(kinds[plot]),
                            {-12.0f + 8.0f * static_cast<float>(plot), 0.0f, -5.0f}, 6, 6);
        }
    }

    // What the game does in one frame at 60 fps, give or take a physics step.
    void Frame() {
        world.Step();
        world.Frame(1.0f / 60.0f);
        drawList.Clear();
        Halden::SceneRenderer::Collect(world.scene, drawList);
    }
    // The sower drives across the plots, planting as it goes.
    void SowEverything() {
        for (float x = -13.0f; x <= 10.0f; x += 1.0f) {
            for (float z = -3.0f; z <= 3.0f; z += 1.0f) {
                sower->transform().SetPosition({x, 0.0f, z});
                Frame();
            }
        }
    }
};

TEST_F(CropFrames, AGrownFieldUnderBothTractorsAllocatesNothing) {
    world.Start({sower, cropper}, sower);
    SowEverything();
    ASSERT_EQ(world.PlantedPoints(), 108);
    ASSERT_EQ(world.LiveCrops(), 108);
    world.SwitchTo(cropper);
    // Grown and past the bounce; the cutter stands full among the crops.
    EntityOf(cropper)->GetComponent<Ploma::HarvestCollectorComponent>()->maxCropCount = 0;
    for (int i = 0; i < 130; ++i) {
        world.Step();
        world.Frame(0.1f);
    }
    sower->transform().SetPosition({1.5f, 0.0f, 0.0f});
    Frame();

    PlomaTest::AllocationScope scope;
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_FALSE(drawList.meshInstances.empty());
}

TEST_F(CropFrames, SowingAndHarvestingOnceThePoolIsWarmAllocateNothing) {
    world.Start({sower, cropper}, sower);
    auto* collector = EntityOf(cropper)->GetComponent<Ploma::HarvestCollectorComponent>();
    collector->maxCropCount = 1000;
    // Each round plants the field, grows it, harvests it and lets the effects end.
    auto round = [&] {
        world.SwitchTo(sower);
        SowEverything();
        world.Frame(0.1f, 130);
        world.SwitchTo(cropper);
        for (float x = -13.0f; x <= 10.0f; x += 1.0f) {
            for (float z = -8.0f; z <= -1.0f; z += 1.0f) {
                cropper->transform().SetPosition({x, 0.0f, z});
                Frame();
            }
        }
        collector->harvestedCrops.clear();
        for (int i = 0; i < 30; ++i) {
            world.Frame(0.1f);
            Frame();
        }
    };
    round();
    round();
    ASSERT_EQ(world.LiveCrops(), 0);

    PlomaTest::AllocationScope scope;
    round();
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(world.LiveCrops(), 0);
}

}  // namespace
