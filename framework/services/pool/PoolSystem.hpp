#pragma once
#include <unordered_map>
#include <vector>

#include "framework/systems/AGameSystem.hpp"

namespace Orvane {

// Reuses the copies it made of a template instead of making new ones. A copy
// is free exactly when its scene object is inactive; removal hides it.
class PoolSystem : public AGameSystem {
public:
    // Per template, keyed by the template holder's address (distinct
    // templates never share a list): the template first, then its copies in
    // creation order.
    std::unordered_map<const EntityComponent*, std::vector<EntityComponent*>> pool;

    void SetupEvents() override;

    // The spawn function: a converted, active entity that is not announced
    // yet; nullptr (and a log line) for an empty template.
    Entity* OnSpawnEntityFromPool(EntityComponent* blueprint);
    void OnRemovedEntity(Entity* entity);

private:
    static EntityComponent* MakeCopy(EntityComponent* blueprint);
};

}  // namespace Orvane
