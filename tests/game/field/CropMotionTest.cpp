// How crops look as they grow, bounce and bend under the tractors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/vec3.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/field/CropGrowComponent.hpp"
#include "game/field/CropMotionComponent.hpp"
#include "game/field/CropMotionSystem.hpp"
#include "game/records/CropData.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/field/CropTestWorld.hpp"

using Ploma::CropMotionComponent;
using Ploma::CropMotionSystem;

namespace {

void ExpectScale(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(CropMotion, GrowthTargetsFollowTheRatioAndPauseBeforeFullGrowth) {
    struct Case {
        float ratio;
        glm::vec3 scale;
    };
    const Case cases[] = {
        {0.0f, {0.66f, 0.264f, 0.66f}},
        {0.6f, {0.66f, 0.66f, 0.66f}},
        {0.9f, {0.858f, 0.858f, 0.858f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        CropMotionComponent crop;
        crop.fullyGrownScale = {1.0f, 1.0f, 1.0f};
        crop.fullyShadowGrownScale = {2.0f, 1.0f, 2.0f};
        CropMotionSystem::ApplyGrowth(crop, c.ratio);
        ExpectScale(crop.currentScale, c.scale);
        const float r = (c.ratio + 0.4f) * 0.66f;
        ExpectScale(crop.currentShadowScale, {2.0f * r, r, 2.0f * r});
    }
}

TEST(CropMotion, SquashIsFullWithinTheInnerRadiusAndEndsJustBeyondTheOuter) {
    CropMotionComponent crop;  // outer 2, inner 0.5, strength 0.33
    struct Case {
        float distance;  // from the affector's pivot, radius 1
        float squash;
    };
    const Case cases[] = {
        {1.5f, 0.33f},          // d = 0.5: full, the crop shows at 67 % of its height
        {1.0f, 0.33f},          // d = 0
        {2.5f, 0.33f * 0.5f},   // d = 1.5
        {3.0f, 0.33f * 0.25f},  // d = 2, the outer edge: 0.0825
        {3.01f, 0.0f},          // just beyond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(CropMotionSystem::Squash(crop, c.distance, 1.0f), c.squash, 1e-5f);
    }
}

// The systems with the authored wheat crop and the two tractors, parked
// far from the crops unless a test moves them.
struct CropMotionScene : ::testing::Test {
    CropTest::CropWorld world;
    Halden::SceneObject* sower = world.Spawn("SowingTractor", {0.0f, 0.0f, -50.0f});
    Halden::SceneObject* cropper = world.Spawn("HarvestingTractor", {30.0f, 0.0f, -50.0f});
    Ploma::CropData* wheat = CropTest::Kind("Wheat");

    void SetUp() override { world.Start({sower, cropper}, sower); }

    // A wheat crop from the pool, announced and standing at `at`, as the sower plants one.
    Orvane::Entity* Plant(glm::vec3 at) {
        Orvane::Entity* crop = world.master().gameFunction()->onSpawnEntityFromPool(wheat->Blueprint());
        world.bus().onSpawnedEntity(crop);
        crop->transform->SetPosition(at);
        return crop;
    }
    static CropMotionComponent& Motion(Orvane::Entity* crop) {
        return *crop->GetComponent<CropMotionComponent>();
    }
    static glm::vec3 ModelScale(Orvane::Entity* crop) { return Motion(crop).model->localScale(); }
    // Frames of 0.1 s until the crop has announced its full growth.
    void GrowFully(Orvane::Entity* crop) {
        while (!crop->GetComponent<Ploma::CropGrowComponent>()->isFullyGrown) {
            world.Frame(0.1f);
        }
    }
};

TEST_F(CropMotionScene, ACropWithNoTractorNearGrowsBouncesOnceAndSettlesAtFullSize) {
    Orvane::Entity* crop = Plant({0.0f, 0.0f, 0.0f});
    const glm::vec3 full = Motion(crop).fullyGrownScale;  // the authored wheat's
    world.Frame(0.1f);
    // The motion runs before the growth in a frame: the first frame shows
    // ratio 0, wide from the start (never under 0.66) and low.
    const float wide = std::max(0.66f, 0.264f * full.x);
    ExpectScale(ModelScale(crop), {wide, 0.264f * full.y, wide});
    GrowFully(crop);
    EXPECT_TRUE(Motion(crop).isDoingBounceAnimation);
    // Drops to a third of its paused height, then springs past full height and settles.
    EXPECT_NEAR(Motion(crop).bounceEase.Evaluate(0.0f), 0.33f * 0.858f * full.y, 1e-3f);
    float highest = 0.0f;
    int bounceFrames = 0;
    while (Motion(crop).isDoingBounceAnimation) {
        world.Frame(0.05f);
        highest = std::max(highest, ModelScale(crop).y);
        ++bounceFrames;
    }
    EXPECT_GT(highest, 1.1f * full.y);
    // 20 or 21 frames of 0.05 s as the sum rounds; once per tractor it would take 10.
    EXPECT_GE(bounceFrames, 20) << "the bounce lasts its full second with two tractors in the scene";
    EXPECT_LE(bounceFrames, 21);
    world.Frame(0.05f);
    ExpectScale(ModelScale(crop), full);
    ExpectScale(Motion(crop).shadow->localScale(), {1.0f, 1.0f, 1.0f});
}

TEST_F(CropMotionScene, OnlyTheFirstTractorInReachSquashesAGrownCrop) {
    Orvane::Entity* crop = Plant({0.0f, 0.0f, 0.0f});
    GrowFully(crop);
    world.Frame(0.1f, 12);                               // past the bounce
    sower->transform().SetPosition({1.5f, 0.0f, 0.0f});  // d = 0.5: full squash
    cropper->transform().SetPosition({-2.5f, 0.0f, 0.0f});
    world.Frame(0.02f);
    const float height = Motion(crop).fullyGrownScale.y;
    EXPECT_NEAR(ModelScale(crop).y, 0.67f * height, 1e-4f);
    sower->transform().SetPosition({40.0f, 0.0f, 0.0f});
    world.Frame(0.02f);
    EXPECT_NEAR(ModelScale(crop).y, (1.0f - 0.33f * 0.5f) * height, 1e-4f)
        << "now the harvester's squash, at d = 1.5";
}

TEST_F(CropMotionScene, APooledCropKeepsItsShadowSizeAcrossReuses) {
    Orvane::Entity* first = nullptr;
    for (int use = 1; use <= 10; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        Orvane::Entity* crop = Plant({0.0f, 0.0f, 0.0f});
        if (use == 1) {
            first = crop;
        }
        ASSERT_EQ(crop, first) << "the pool hands the same copy out";
        GrowFully(crop);
        world.Frame(0.1f, 12);  // the bounce is over; the next size step shows the full shadow
        ExpectScale(Motion(crop).shadow->localScale(), {1.0f, 1.0f, 1.0f});
        // Grown once more and taken out of the field in the middle of the bounce,
        // while its shadow is still at its paused size.
        world.bus().onSpawnedEntity(crop);
        GrowFully(crop);
        world.Frame(0.1f, 3);
        crop->sceneObject->SetActive(false);
        world.bus().onRemovedEntity(crop);
    }
}

}  // namespace
