/*
 * Ends short-lived entities: a spawn restarts their clock, and each update advances it and retires
 * those past their delay.
 */
#include "game/guidance/SuicideSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/guidance/SuicideGroup.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

void SuicideSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&SuicideSystem::OnSpawnedEntity>(this);
}

void SuicideSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (SuicideComponent* timed = entity->GetComponent<SuicideComponent>()) {
        timed->ResetRuntimeData();
    }
}

void SuicideSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<SuicideGroup>(
        [this](SuicideGroup& group, float dt) {
            SuicideComponent& timed = *group.data1;
            timed.time += dt;
            // Strictly greater: with a delay of 1 and frames of 0.4 s, the entity goes at 1.2.
            if (timed.time > timed.delay) {
                Orvane::Entity* entity = group.entity;
                // The entity is taken out of the group beforehand, so nothing after this event
                // reads the group.
                gameEvent->onRemovedEntity(entity);
                entity->sceneObject->SetActive(false);
            }
        },
        deltaTime);
}

}  // namespace Ploma
