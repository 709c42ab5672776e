// Sowing, growth and harvesting with the authored tractors and crops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/field/CropperVFXComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/field/CropTestWorld.hpp"

using CropTest::CropWorld;
using CropTest::EntityOf;

namespace {

// The sower's area reaches 1.3 to 2.3 behind it and 1.76 to each side; the
// harvester's 1.5 to 2.7 ahead of it, as wide.
struct CropCycle : ::testing::Test {
    CropWorld world;
    Halden::SceneObject* sower = world.Spawn("SowingTractor", {0.0f, 0.0f, 4.0f});
    Halden::SceneObject* cropper = world.Spawn("HarvestingTractor", {0.0f, 0.0f, 0.0f});
    Ploma::CropData* wheat = CropTest::Kind("Wheat");
    // Declared last, so it is constructed after the world and the tractors and misses whatever
    // their creation logged.
    Halden::Log::Capture log;

    // 5 x 4 points at 0.4 by 0.2 from (-0.8, 2.0): inside both areas.
    void AddBlock() { world.AddPoints(wheat, {-0.8f, 0.0f, 2.0f}, 5, 1, 0.4f); }
    void AddRows() {
        // One AddPoints call uses the same spacing along x and z, so rows 0.2 apart need a call
        // each: 4 rows of 5 make 20 points.
        for (float z : {2.0f, 2.2f, 2.4f, 2.6f}) {
            world.AddPoints(wheat, {-0.8f, 0.0f, z}, 5, 1, 0.4f);
        }
    }
    // 62 frames of 0.1 s pass 6.2 s for the crops with no physics step in between, so no tractor
    // sows or harvests meanwhile.
    void Grow() { world.Frame(0.1f, 62); }
    Ploma::HarvestCollectorComponent& Collector() {
        return *EntityOf(cropper)->GetComponent<Ploma::HarvestCollectorComponent>();
    }
    Ploma::CropperVFXComponent& CutterEffects() {
        return *EntityOf(cropper)->GetComponent<Ploma::CropperVFXComponent>();
    }
    // Counts the active children of VFX_Parent, so effects that are switched off do not count, and
    // adds one while the cutter holds its shredding effect. The tests compare the result with a
    // baseline.
    int LiveEffects() {
        int live = 0;
        Halden::Transform& parent = world.scene.Find("VFX_Parent")->transform();
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            live += parent.GetChild(i)->sceneObject()->activeSelf() ? 1 : 0;
        }
        return live + (CutterEffects().currentShreddedWheatConstant != nullptr ? 1 : 0);
    }
};

TEST_F(CropCycle, TheDrivenSowerPlantsOneCropPerStepOnFreePointsInsideItsArea) {
    AddBlock();
    world.AddPoints(wheat, {2.0f, 0.0f, 2.0f}, 1, 1);  // beside the area
    world.Start({sower, cropper}, sower);
    for (int step = 1; step <= 5; ++step) {
        world.Step();
        EXPECT_EQ(world.LiveCrops(), step);
        // In point order, each crop on its own point.
        EXPECT_TRUE(world.points[static_cast<std::size_t>(step - 1)].isPlanted);
    }
    // The ten extra steps find nothing free in the area: the sixth point, at x = 2.0, lies beyond
    // the reach of 1.76.
    world.Step(10);
    EXPECT_EQ(world.LiveCrops(), 5);
    EXPECT_FALSE(world.points.back().isPlanted);
    // Placed on the points, under the crop parent.
    Halden::Transform& parent = world.scene.Find("Crop_Parent")->transform();
    ASSERT_EQ(parent.childCount(), 5u);
    // Works because the children of the crop parent keep the order of planting, which is the order
    // of the points.
    EXPECT_EQ(parent.GetChild(2)->position(), world.points[2].transform->position());
}

TEST_F(CropCycle, OnlyTheDrivenSowerSowsAndItsAnimationFollowsTheSwitch) {
    AddBlock();
    world.Start({sower, cropper}, cropper);
    world.Step(5);
    EXPECT_EQ(world.LiveCrops(), 0) << "a parked sower never sows";
    auto* drill = sower->transform().Find("Drill")->sceneObject()->GetComponent<Halden::Animator>();
    world.SwitchTo(sower);
    EXPECT_TRUE(drill->GetBool("boo_isSowing"));
    world.Step(2);
    EXPECT_EQ(world.LiveCrops(), 2);
    world.SwitchTo(cropper);
    EXPECT_FALSE(drill->GetBool("boo_isSowing"));
}

TEST_F(CropCycle, HarvestingStopsAtCapacityAndFreedPointsAreSownAgain) {
    AddRows();
    world.Start({sower, cropper}, sower);
    // 20 points need 20 steps at one crop a step; the five steps left over must not plant a point
    // twice.
    world.Step(25);
    ASSERT_EQ(world.LiveCrops(), 20);
    world.SwitchTo(cropper);
    world.Step();
    EXPECT_EQ(world.LiveCrops(), 20) << "growing crops are not harvested";
    Grow();
    ASSERT_EQ(world.GrownCrops(), 20);
    ASSERT_EQ(Collector().maxCropCount, 25) << "the harvest stat's capacity";
    Collector().maxCropCount = 15;  // fewer than the grown crops in reach

    world.Step();
    EXPECT_EQ(Collector().HarvestedCropsSum(), 15);
    EXPECT_EQ(world.LiveCrops(), 5);
    EXPECT_EQ(world.GrownCrops(), 5) << "the rest stay grown";
    // Each harvested crop gives its point back, so the reserved points fall from 20 to 5 together
    // with the crops.
    EXPECT_EQ(world.PlantedPoints(), 5);
    world.Step(10);
    EXPECT_EQ(world.LiveCrops(), 5) << "a full collector harvests nothing more";

    world.SwitchTo(sower);
    // 15 free points take 15 of these steps; the 5 crops still standing keep their points, which
    // brings the total back to 20.
    world.Step(20);
    EXPECT_EQ(world.LiveCrops(), 20);
    EXPECT_EQ(world.PlantedPoints(), 20);
}

TEST_F(CropCycle, AHarvesterDrivenFromItsSpawnHarvests) {
    // SwitchTo is never called here, so the animation, the cropping flag and the effects must all
    // be set by the start-up.
    world.Start({sower, cropper}, cropper);
    auto* header = cropper->transform().Find("Header")->sceneObject()->GetComponent<Halden::Animator>();
    EXPECT_TRUE(header->GetBool("boo_isCropping"));
    EXPECT_TRUE(EntityOf(cropper)->GetComponent<Ploma::CropperComponent>()->isCropping);
    EXPECT_TRUE(CutterEffects().isActive);
    // Three grown crops in front of it, planted as the sower plants them.
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        Orvane::Entity* crop = world.master().gameFunction()->onSpawnEntityFromPool(wheat->Blueprint());
        // No points were added to this world, so the three crops announced here are the only ones
        // LiveCrops counts.
        world.bus().onSpawnedEntity(crop);
        crop->transform->SetPosition({x, 0.0f, 2.0f});
    }
    Grow();
    world.Step();
    EXPECT_EQ(world.LiveCrops(), 0);
    EXPECT_EQ(Collector().HarvestedCropsSum(), 3);
}

TEST_F(CropCycle, AFailedCropSpawnGivesItsPointBack) {
    Ploma::CropData noTemplate;
    // The point lies inside the sower's area, so the step reserves it before the spawn fails. Its
    // isPlanted goes back to false through OnSowablePointUnplanted.
    world.AddPoints(&noTemplate, {0.0f, 0.0f, 2.0f}, 1, 1);
    world.Start({sower, cropper}, sower);
    world.Step();
    EXPECT_EQ(world.LiveCrops(), 0);
    EXPECT_FALSE(world.points[0].isPlanted);
    // Compares the whole list, so the single attempt must log exactly one error. The text says
    // that no blueprint to spawn is assigned.
    EXPECT_EQ(log.Texts(Halden::Log::Level::Error),
              std::vector<std::string>{"生成するblueprintの割り当てがありません"});
}

TEST_F(CropCycle, EffectsEndByThemselvesAndTheShreddingStopsWithTheHarvest) {
    AddRows();
    world.Start({sower, cropper}, sower);
    Collector().maxCropCount = 15;  // fewer than the 20 crops, so some stay near the full cutter
    // Taken before the first crop is sown, so effects that are active from the start are not
    // mistaken for leftovers.
    const int baseline = LiveEffects();
    // Later rounds begin with the 5 crops left standing and sow the 15 freed points again.
    // Repeating shows effects that would pile up from round to round.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        world.SwitchTo(sower);
        for (int i = 0; i < 25; ++i) {
            world.Step();
            world.Frame(0.02f);
        }
        EXPECT_GT(LiveEffects(), baseline) << "a puff for each sown crop";
        Grow();
        world.SwitchTo(cropper);
        world.Step();  // near crops: the shredding starts, bursts for the harvested
        EXPECT_GT(LiveEffects(), baseline);
        world.Step();  // full: grown crops stay, near enough to keep the shredding going
        EXPECT_NE(CutterEffects().currentShreddedWheatConstant, nullptr) << "crops are still near";
        world.SwitchTo(sower);
        // Without this the collector would stay full at 15 and the next round could harvest
        // nothing.
        Collector().harvestedCrops.clear();  // the sale comes with the trailer; empty by hand
        EXPECT_EQ(CutterEffects().currentShreddedWheatConstant, nullptr)
            << "switching away stops the shredding";
        world.Frame(0.1f, 20);
        EXPECT_EQ(LiveEffects(), baseline) << "puffs and bursts have removed themselves";
    }
}

TEST_F(CropCycle, TheShreddingEndsWhenNoCropIsNear) {
    AddBlock();
    world.Start({sower, cropper}, sower);
    world.Step(5);
    world.SwitchTo(cropper);
    world.Step();
    EXPECT_NE(CutterEffects().currentShreddedWheatConstant, nullptr) << "growing crops near start it too";
    // The crops stand between x = -0.8 and 0.8, so the move leaves them more than 19 units away.
    cropper->transform().SetPosition({20.0f, 0.0f, 0.0f});
    world.Step();
    EXPECT_EQ(CutterEffects().currentShreddedWheatConstant, nullptr);
}

}  // namespace
