#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ecs/ComponentChunk.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// One chunk per registered group type. Entities come and go through the bus:
// the manager subscribes first to onSpawnedEntity and onRemovedEntity, so
// every system's handler already sees the chunks up to date.
class EntityManager {
public:
    explicit EntityManager(GameEvent& gameEvent);
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    void AddEntity(Entity* entity);
    void RemoveEntity(Entity* entity);

    // The iteration rules are the chunk's (ComponentChunk::Iterate, IterateIf).
    template <class G, class F>
    void Foreach(F&& callback) {
        Chunk<G>().template Iterate<G>(std::forward<F>(callback));
    }
    template <class G, class F>
    void Foreach(F&& callback, float deltaTime) {
        Chunk<G>().template Iterate<G>(std::forward<F>(callback), deltaTime);
    }
    template <class G, class F>
    void ForeachIf(F&& callback) {
        Chunk<G>().template IterateIf<G>(std::forward<F>(callback));
    }

    template <class G>
    std::int32_t GetEntityNumbers() const {
        return Chunk<G>().GetEntityNumbers();
    }
    template <class G>
    Entity* GetFirst() const {
        return Chunk<G>().GetFirstEntity();
    }
    template <class G>
    std::vector<Entity*> GetEntitiesCloseToPoint(const glm::vec3& position, float distance) const {
        return Chunk<G>().GetEntityCloseToPoint(position, distance);
    }
    template <class G>
    Entity* GetClosestEntityToPoint(const glm::vec3& position) const {
        return Chunk<G>().GetClosestEntityToPoint(position);
    }
    template <class G>
    const ComponentChunk& GetChunk() const {
        return Chunk<G>();
    }

    // Teardown: empties every chunk in slot order.
    void OnDestroy();

    std::int32_t groupNumbers() const { return groupNumbers_; }

private:
    template <class G>
    ComponentChunk& Chunk() {
        return componentChunks_[static_cast<std::size_t>(ECSDefinition::GetComponentGroupIDSlot<G>())];
    }
    template <class G>
    const ComponentChunk& Chunk() const {
        return componentChunks_[static_cast<std::size_t>(ECSDefinition::GetComponentGroupIDSlot<G>())];
    }

    std::vector<ComponentChunk> componentChunks_;
    std::int32_t groupNumbers_;
};

}  // namespace Orvane
