// Authored scene callbacks, timed removal and the material setters.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/pool/PoolSystem.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/guidance/HaldenEventComponent.hpp"
#include "game/guidance/HaldenEventGroup.hpp"
#include "game/guidance/HaldenEventSystem.hpp"
#include "game/guidance/MaterialColorSetter.hpp"
#include "game/guidance/SuicideComponent.hpp"
#include "game/guidance/SuicideGroup.hpp"
#include "game/guidance/SuicideSystem.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

// Runs the pool, the scene callbacks and the timed removal together on a bare scene. The scene is
// declared before the master, so it is destroyed after it.
struct SceneGlue : ::testing::Test {
    Halden::Scene scene{"Glue"};
    std::unique_ptr<Orvane::MasterSystem> master;

    void SetUp() override {
        Ploma::InstallGameTypes();
        Orvane::ECSDefinition::Init();
        Halden::Scene::SetCurrent(&scene);
        std::vector<std::unique_ptr<Orvane::AGameSystem>> systems;
        systems.push_back(std::make_unique<Orvane::PoolSystem>());
        systems.push_back(std::make_unique<Ploma::HaldenEventSystem>());
        systems.push_back(std::make_unique<Ploma::SuicideSystem>());
        // The tests work with a master that is only constructed; Initialize is not called here or
        // in the tests.
        master = std::make_unique<Orvane::MasterSystem>(nullptr, std::move(systems));
    }
    // The fixture's scene is about to be destroyed, and the current-scene pointer must not outlive
    // it.
    void TearDown() override { Halden::Scene::SetCurrent(nullptr); }

    Orvane::GameEvent& bus() { return *master->gameEvent(); }

    // A template holder with one record; the template object stays active, as authored.
    template <class T>
    Orvane::EntityComponent* Template(std::unique_ptr<T> record) {
        Halden::SceneObject* object = scene.CreateObject("Template");
        auto* holder = object->AddComponent<Orvane::EntityComponent>();
        // The holder takes ownership, so a test has to set the record's fields before passing it
        // in.
        holder->components.push_back(std::move(record));
        return holder;
    }

    // Takes an entity from the pool and then announces it. The announcement is a separate step
    // that the systems depend on to start handling the entity, also when the pool returns one used
    // before.
    Orvane::Entity* Spawn(Orvane::EntityComponent* blueprint) {
        Orvane::Entity* entity = master->gameFunction()->onSpawnEntityFromPool(blueprint);
        bus().onSpawnedEntity(entity);
        return entity;
    }
};

TEST_F(SceneGlue, TimedEntityGoesOnTheFirstFramePastItsDelayAndCountsAfreshWhenReused) {
    auto record = std::make_unique<Ploma::SuicideComponent>();
    record->delay = 1.5f;
    Orvane::EntityComponent* blueprint = Template(std::move(record));
    int removed = 0;
    bus().onRemovedEntity.Subscribe([&removed](Orvane::Entity*) { ++removed; });

    Orvane::Entity* first = nullptr;
    // The second round spawns from the same blueprint after the first entity was removed. Time
    // left over from the first life would remove it too early.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        Orvane::Entity* entity = Spawn(blueprint);
        if (life == 0) {
            first = entity;
        }
        EXPECT_EQ(entity, first) << "the pool hands the one copy out again";
        // 0.25 s frames: exactly 1.5 s after six frames is not past the delay.
        for (int frame = 0; frame < 6; ++frame) {
            // 0.25 and its multiples are exact in binary, so six frames add up to exactly 1.5 and
            // test the strict comparison without rounding. The seventh frame reaches 1.75 and
            // removes the entity.
            master->OnUpdate(0.25f);
        }
        EXPECT_TRUE(entity->sceneObject->activeSelf());
        // The count equals the number of finished lives: 0 before the first removal and 1 before
        // the second.
        EXPECT_EQ(removed, life);
        master->OnUpdate(0.25f);
        EXPECT_FALSE(entity->sceneObject->activeSelf());
        EXPECT_EQ(removed, life + 1);
        // Removal must also take the entity out of the group, not just deactivate its object.
        EXPECT_EQ(master->entityManager()->GetEntityNumbers<Ploma::SuicideGroup>(), 0);
        // Gone is gone: later frames remove nothing more.
        master->OnUpdate(0.25f);
        EXPECT_EQ(removed, life + 1);
    }
}

TEST_F(SceneGlue, EntriesFireOnceAfterTheirDelayAndReArmOnEachSpawn) {
    Halden::SceneObject* immediate = scene.CreateObject("Immediate");
    Halden::SceneObject* later = scene.CreateObject("Later");
    Halden::SceneObject* manual = scene.CreateObject("Manual");
    auto record = std::make_unique<Ploma::HaldenEventComponent>();
    auto entry = [](Halden::SceneObject* target, float delay, bool automatic) {
        Ploma::HaldenEventComponent::EventProperties e;
        e.delay = delay;
        e.isAutoInvoke = automatic;
        // Firing deactivates the target, so an object that is still active shows that its entry
        // has not fired.
        e.action.calls.push_back({target, "SetActive", "false"});
        return e;
    };
    record->events = {entry(immediate, 0.0f, true), entry(later, 0.5f, true), entry(manual, 0.0f, false)};
    Orvane::EntityComponent* holder = Template(std::move(record));
    // The holder itself becomes the entity here instead of a pooled copy, so the same entity can
    // be announced again further down.
    holder->ToEntity();
    bus().onSpawnedEntity(holder->owner());

    master->OnUpdate(0.1f);
    EXPECT_FALSE(immediate->activeSelf()) << "delay 0 fires on the first frame";
    EXPECT_TRUE(later->activeSelf());
    for (int frame = 0; frame < 4; ++frame) {
        master->OnUpdate(0.1f);  // about 0.5 s in all, not past it
    }
    EXPECT_TRUE(later->activeSelf());
    // The sixth frame brings the total to about 0.6, clearly past the 0.5 delay whatever the
    // rounding of 0.1.
    master->OnUpdate(0.1f);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_TRUE(manual->activeSelf()) << "an entry that is not auto-invoked never fires by itself";

    // Fired entries stay fired; a new spawn arms them again.
    immediate->SetActive(true);
    // The object was switched back on by hand, so a second firing would show as it going inactive
    // again.
    master->OnUpdate(0.1f);
    EXPECT_TRUE(immediate->activeSelf());
    // Announcing the entity again is enough to reset its entries; it is not converted a second
    // time.
    bus().onSpawnedEntity(holder->owner());
    master->OnUpdate(0.1f);
    EXPECT_FALSE(immediate->activeSelf());
}

TEST_F(SceneGlue, ColourSetterTintsOnlyTheListedRenderersThroughAnAuthoredCallback) {
    Halden::Material shared("Shared");
    shared.SetColor("_Color", glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    Halden::SceneObject* target = scene.CreateObject("Tinted");
    auto* tinted = target->AddComponent<Halden::MeshRenderer>();
    auto* untouched = scene.CreateObject("Untouched")->AddComponent<Halden::MeshRenderer>();
    // Both renderers use one material, so a tint written into the material itself would show on
    // the untouched one too.
    tinted->SetSharedMaterial(&shared);
    untouched->SetSharedMaterial(&shared);
    target->AddComponent<Ploma::MaterialColorSetter>()->mrs = {tinted};

    Halden::EventList callbacks;
    // The text before the dot names the component on the target and the text after it the method,
    // unlike the plain SetActive calls on the object itself.
    callbacks.calls.push_back({target, "MaterialColorSetter.Invoke", ""});
    callbacks.Invoke();

    EXPECT_EQ(tinted->GetColor("_Color"), glm::vec4(1.0f)) << "the default colour is white";
    EXPECT_EQ(untouched->GetColor("_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    // The tint therefore has to be held per renderer, leaving the material's own colour as it was
    // set.
    EXPECT_EQ(shared.GetColor("_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f))
        << "the shared asset is left alone";
}

}  // namespace
