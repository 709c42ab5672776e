/*
 * Fires authored callbacks a set time after spawn: the spawn event zeroes the entries, and each
 * update adds the frame time and invokes those that are due.
 */
#include "game/guidance/HaldenEventSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/guidance/HaldenEventGroup.hpp"

namespace Ploma {

void HaldenEventSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&HaldenEventSystem::OnSpawnedEntity>(this);
}

void HaldenEventSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (HaldenEventComponent* events = entity->GetComponent<HaldenEventComponent>()) {
        events->ResetRuntimeData();
    }
}

void HaldenEventSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<HaldenEventGroup>(
        [](HaldenEventGroup& group, float dt) {
            for (HaldenEventComponent::EventProperties& entry : group.data1->events) {
                entry.currentDelayTime += dt;
                // The comparison is strict: with a delay of 1 and frames of 0.5 s, the entry waits
                // at 1.0 and fires at 1.5. Entries without isAutoInvoke are timed but not fired
                // here.
                if (entry.isAutoInvoke && !entry.isInvoked && entry.currentDelayTime > entry.delay) {
                    // Marked first: a callback may respawn this very entity.
                    entry.isInvoked = true;
                    entry.action.Invoke();
                }
            }
        },
        deltaTime);
}

}  // namespace Ploma
