/*
 * Drives the pool through a real master system: the spawn function hands out a copy of a template,
 * the spawned event makes the entity count in its groups, and the removed event hides its object.
 * A hidden object is what makes a copy free, so the tests watch which copy a later spawn returns.
 * Each template has a list of its own, with the template at index 0 and its copies behind it in
 * creation order. Spawning and announcing are separate calls, in that order.
 */
#include "framework/services/pool/PoolSystem.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

using namespace Orvane;
using namespace PlomaTest;

namespace {

// A master system whose roster is just the pool, and two detached templates
// like the ones the asset store keeps.
class PoolSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestRegistry();
        // The pool is handed no scene of its own, and spawned copies are expected in this one, so
        // it is made current before the master exists.
        Halden::Scene::SetCurrent(&scene);
        std::vector<std::unique_ptr<AGameSystem>> roster;
        roster.push_back(std::make_unique<PoolSystem>());
        master = std::make_unique<MasterSystem>(nullptr, std::move(roster));
        // The roster holds one system, so index 0 is the pool and the cast holds. The master keeps
        // ownership; this pointer is good until TearDown.
        pool = static_cast<PoolSystem*>(master->GetSystem(0));
        crop = MakeTemplate("Crop", 1);
        crate = MakeTemplate("Crate", 2);
    }
    void TearDown() override {
        // The master goes first, while the scene is still current and the templates still exist.
        // The current scene is then cleared because `scene` dies with the fixture.
        master.reset();
        Halden::Scene::SetCurrent(nullptr);
    }

    // `templates` owns the object, which joins no scene. Each object has its own heap allocation,
    // so the holder returned for one template stays valid when the vector grows for the next.
    EntityComponent* MakeTemplate(const char* name, int value) {
        templates.push_back(std::make_unique<Halden::SceneObject>(name));
        auto* holder = templates.back()->AddComponent<EntityComponent>();
        holder->components = Records(Record<Alpha>(value));
        return holder;
    }

    // As callers do: spawn through the spawn functions, then announce.
    Entity* Spawn(EntityComponent* blueprint) {
        Entity* entity = master->gameFunction()->onSpawnEntityFromPool(blueprint);
        master->gameEvent()->onSpawnedEntity(entity);
        return entity;
    }
    void Remove(Entity* entity) { master->gameEvent()->onRemovedEntity(entity); }
    // `at` throws for a template the pool has no list for, so call this only after a spawn or a
    // warming update. The reference is to the pool's live list, which later spawns can lengthen.
    const std::vector<EntityComponent*>& ListOf(EntityComponent* blueprint) {
        return pool->pool.at(blueprint);
    }

    Halden::Scene scene;
    std::vector<std::unique_ptr<Halden::SceneObject>> templates;
    std::unique_ptr<MasterSystem> master;
    PoolSystem* pool = nullptr;
    EntityComponent* crop = nullptr;
    EntityComponent* crate = nullptr;
};

}  // namespace

TEST_F(PoolSystemTest, FirstSpawnListsTheTemplateThenItsOneCopy) {
    // Calls the spawn function directly, since the Spawn helper would also announce the entity and
    // the last check expects a group count of 0.
    Entity* entity = master->gameFunction()->onSpawnEntityFromPool(crop);
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(ListOf(crop).size(), 2u);
    EXPECT_EQ(ListOf(crop)[0], crop);
    EXPECT_EQ(ListOf(crop)[1]->owner(), entity);
    EXPECT_NE(entity->sceneObject, crop->sceneObject());
    EXPECT_EQ(entity->sceneObject->scene(), &scene);
    EXPECT_TRUE(entity->sceneObject->activeSelf());
    EXPECT_EQ(entity->GetComponent<Alpha>()->value, 1);
    EXPECT_EQ(crop->owner(), nullptr) << "the template is never converted";
    EXPECT_EQ(master->entityManager()->GetEntityNumbers<AlphaGroup>(), 0) << "spawning does not announce";
}

TEST_F(PoolSystemTest, RemovedCopyComesBackInsteadOfANewOne) {
    Entity* first = Spawn(crop);
    Remove(first);
    EXPECT_FALSE(first->sceneObject->activeSelf()) << "removal hides the copy, which frees it";

    EXPECT_EQ(Spawn(crop), first);
    EXPECT_TRUE(first->sceneObject->activeSelf());
    EXPECT_EQ(ListOf(crop).size(), 2u);
    EXPECT_EQ(master->entityManager()->GetEntityNumbers<AlphaGroup>(), 1);
}

TEST_F(PoolSystemTest, FirstFreeCopyInCreationOrderIsTakenAndTemplatesKeepApart) {
    Entity* first = Spawn(crop);
    Entity* second = Spawn(crop);
    Entity* other = Spawn(crate);
    EXPECT_NE(first, second);
    EXPECT_EQ(other->GetComponent<Alpha>()->value, 2);

    // Freed in reverse order, yet `first` must come back before `second`. The crate spawn happens
    // while both crop copies are free and the only crate copy is in play, so it makes a second
    // one: both lists end at 3, a template and two copies.
    Remove(second);
    Remove(first);
    EXPECT_NE(Spawn(crate), first) << "a free crop copy is no crate";
    EXPECT_EQ(Spawn(crop), first);
    EXPECT_EQ(Spawn(crop), second);
    EXPECT_EQ(ListOf(crop).size(), 3u);
    EXPECT_EQ(ListOf(crate).size(), 3u);
}

TEST_F(PoolSystemTest, ObjectsHiddenWithoutRemovalAreFreeToo) {
    Entity* hidden = Spawn(crop);
    hidden->sceneObject->SetActive(false);
    EXPECT_EQ(Spawn(crop), hidden);

    // Removing an entity the pool never made hides it as well.
    Halden::SceneObject* authored = scene.CreateObject("Authored");
    Entity* entity = MakeEntity(authored, Records(Record<Beta>(0)));
    Remove(entity);
    EXPECT_FALSE(authored->activeSelf());
}

TEST_F(PoolSystemTest, TheFirstFreeCopyIsTakenHoweverItWasFreed) {
    // Removed copies wait on a list of their own; one hidden directly still
    // comes first when it was made first.
    std::vector<Entity*> copies;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(Spawn(crop));
    }
    // Copy 3 is freed before copy 2, but 2 was made earlier and is taken; 3 stays free for the
    // next round.
    Remove(copies[3]);
    Remove(copies[2]);
    EXPECT_EQ(Spawn(crop), copies[2]);
    // Now 0 is hidden directly, 1 is removed and 3 is still waiting, so three spawns give 0, 1 and
    // 3.
    copies[0]->sceneObject->SetActive(false);
    Remove(copies[1]);
    EXPECT_EQ(Spawn(crop), copies[0]);
    EXPECT_EQ(Spawn(crop), copies[1]);
    EXPECT_EQ(Spawn(crop), copies[3]);
    // One removed and then shown again by someone else is in play, not free.
    Remove(copies[1]);
    // With copy 1 shown again all four are in play, and the next spawn has to make a new one: the
    // list grows from 5 to 6.
    copies[1]->sceneObject->SetActive(true);
    EXPECT_EQ(ListOf(crop).size(), 5u);
    Entity* fresh = Spawn(crop);
    EXPECT_NE(fresh, copies[1]);
    EXPECT_EQ(ListOf(crop).size(), 6u);
}

TEST_F(PoolSystemTest, ReservedCopiesAreMadeHiddenAFewAFrameAndHandedOutBeforeAnyNewOne) {
    // Three more than one frame's share, so a single update cannot finish the order.
    const std::size_t wanted = PoolSystem::WARM_PER_FRAME + 3;
    master->gameFunction()->onReservePool(crop, wanted);
    master->gameFunction()->onReservePool(crop, 2);  // a smaller ask keeps the larger
    EXPECT_EQ(pool->pool.count(crop), 0u) << "nothing is made in the asking frame";
    master->OnUpdate(1.0f / 60.0f);
    ASSERT_EQ(ListOf(crop).size(), 1 + PoolSystem::WARM_PER_FRAME);
    // Only three copies are left to make, so the list must stop at `wanted` instead of growing by
    // another full share.
    master->OnUpdate(1.0f / 60.0f);
    master->OnUpdate(1.0f / 60.0f);
    ASSERT_EQ(ListOf(crop).size(), 1 + wanted);
    // Starts at 1 because index 0 is the template.
    for (std::size_t i = 1; i < ListOf(crop).size(); ++i) {
        EXPECT_FALSE(ListOf(crop)[i]->sceneObject()->activeSelf());
    }
    EXPECT_EQ(master->entityManager()->GetEntityNumbers<AlphaGroup>(), 0) << "made ahead, never announced";

    for (std::size_t i = 1; i <= wanted; ++i) {
        EXPECT_EQ(Spawn(crop), ListOf(crop)[i]->owner());
    }
    EXPECT_EQ(ListOf(crop).size(), 1 + wanted);
    EXPECT_EQ(master->entityManager()->GetEntityNumbers<AlphaGroup>(), static_cast<int>(wanted));
}

TEST_F(PoolSystemTest, EmptyTemplateIsReportedAndGivesNoEntity) {
    // The capture must exist before the spawn to see its message. A null template gives one error
    // and a null entity, and leaves no list behind under a null key.
    Halden::Log::Capture log;
    EXPECT_EQ(master->gameFunction()->onSpawnEntityFromPool(nullptr), nullptr);
    EXPECT_EQ(log.Texts(Halden::Log::Level::Error),
              std::vector<std::string>{"生成するblueprintの割り当てがありません"});
    EXPECT_TRUE(pool->pool.empty());
}
