/*
 * Serves spawn requests from lists of earlier copies and makes a new copy only when none is
 * inactive. SetupEvents installs the spawn function and subscribes to removals; a removal
 * deactivates the scene object, which is what lets a later spawn find that copy again.
 */
#include "framework/services/pool/PoolSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Orvane {

void PoolSystem::SetupEvents() {
    // The lambda captures this, so the system must outlive its use through gameFunction.
    gameFunction->onSpawnEntityFromPool = [this](EntityComponent* blueprint) {
        return OnSpawnEntityFromPool(blueprint);
    };
    gameEvent->onRemovedEntity.Subscribe<&PoolSystem::OnRemovedEntity>(this);
}

Entity* PoolSystem::OnSpawnEntityFromPool(EntityComponent* blueprint) {
    if (blueprint == nullptr) {
        Halden::Log::Error("生成するblueprintの割り当てがありません");
        return nullptr;
    }
    auto found = pool.find(blueprint);
    if (found == pool.end()) {
        EntityComponent* copy = MakeCopy(blueprint);
        pool.emplace(blueprint, std::vector<EntityComponent*>{blueprint, copy});
        return copy->owner();
    }
    std::vector<EntityComponent*>& entries = found->second;
    // Templates are authored active, so only copies are ever free here.
    for (EntityComponent* entry : entries) {
        Halden::SceneObject* object = entry->sceneObject();
        if (!object->activeSelf()) {
            object->SetActive(true);
            // A reused copy returns the Entity it already owns; no second conversion takes place.
            return entry->owner();
        }
    }
    // The front entry is the template itself, so new copies are made from it and not from a used
    // copy.
    EntityComponent* copy = MakeCopy(entries.front());
    entries.push_back(copy);
    return copy->owner();
}

void PoolSystem::OnRemovedEntity(Entity* entity) {
    entity->sceneObject->SetActive(false);
}

EntityComponent* PoolSystem::MakeCopy(EntityComponent* blueprint) {
    Entity* entity = GameFunction::DefaultSpawnEntity(blueprint);
    // The copy's own holder is the one that owns the new entity.
    std::vector<EntityComponent*> holders;
    entity->sceneObject->GetComponents(holders);
    // A scene object can carry several holders, so the right one is found by comparing owners.
    for (EntityComponent* holder : holders) {
        if (holder->owner() == entity) {
            return holder;
        }
    }
    Halden::Fail("PoolSystem: the copy of a template has no holder that owns its entity");
}

}  // namespace Orvane
