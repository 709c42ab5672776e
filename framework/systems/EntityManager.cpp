/*
 * Keeps one chunk per group slot and passes each entity the bus announces to every chunk, without
 * sorting entities itself.
 */
#include "framework/systems/EntityManager.hpp"

#include "framework/bus/GameEvent.hpp"

namespace Orvane {

// The group count is read once here, so the groups must be registered first. Slot 3 has to land at
// index 3, because Chunk<G>() indexes the vector by slot.
EntityManager::EntityManager(GameEvent& gameEvent) : groupNumbers_(ECSDefinition::ComponentGroupCount()) {
    componentChunks_.reserve(static_cast<std::size_t>(groupNumbers_));
    for (std::int32_t slot = 0; slot < groupNumbers_; ++slot) {
        componentChunks_.emplace_back(ECSDefinition::GetGroupModel(slot), slot);
    }
    gameEvent.onSpawnedEntity.Subscribe<&EntityManager::AddEntity>(this);
    gameEvent.onRemovedEntity.Subscribe<&EntityManager::RemoveEntity>(this);
}

void EntityManager::AddEntity(Entity* entity) {
    for (auto& chunk : componentChunks_) {
        chunk.AddEntity(entity);
    }
}

void EntityManager::RemoveEntity(Entity* entity) {
    for (auto& chunk : componentChunks_) {
        chunk.RemoveEntity(entity);
    }
}

void EntityManager::OnDestroy() {
    for (auto& chunk : componentChunks_) {
        chunk.OnDestroy();
    }
}

}  // namespace Orvane
