#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Orvane {

// Reuses the copies it made of a template instead of making new ones. A copy
// is free exactly when its scene object is inactive; removal hides it. The
// first free copy in creation order is handed out. So that a spawn need not
// walk thousands of copies, removed copies are kept in order of creation, and
// the walk over all of them runs only when something other than the pool has
// hidden an object of the scene since the template's last look.
//
// A template can be reserved for a number of copies (onReservePool): they are
// made hidden, a few each frame, so the level's first second pays for what
// play would otherwise make (and allocate) as it goes.
class PoolSystem : public AGameSystem, public IUpdateSystem {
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
    // Keeps at least `copies` copies of the template, made in the frames to come.
    void Reserve(EntityComponent* blueprint, std::size_t copies);
    // Makes up to WARM_PER_FRAME reserved copies.
    void OnUpdate(float deltaTime) override;

    static constexpr std::size_t WARM_PER_FRAME = 48;

private:
    // A template's removed copies, as indices into its `pool` list (a heap,
    // the earliest first), and the others' deactivations it has seen.
    struct FreeCopies {
        std::vector<std::uint32_t> removed;
        std::uint64_t seen = 0;
    };
    struct Made {
        const EntityComponent* blueprint = nullptr;
        std::uint32_t index = 0;
    };

    static EntityComponent* MakeCopy(EntityComponent* blueprint);
    // A new copy on the template's list; `entries` is that list.
    EntityComponent* AddCopy(EntityComponent* blueprint, std::vector<EntityComponent*>& entries);
    EntityComponent* TakeFree(std::vector<EntityComponent*>& entries, FreeCopies& free,
                              const Halden::Scene* scene);
    // Deactivations in `scene` the pool did not make itself.
    std::uint64_t OthersDeactivations(const Halden::Scene* scene) const;

    std::unordered_map<const EntityComponent*, FreeCopies> free_;
    std::unordered_map<const Entity*, Made> made_;
    std::vector<std::pair<EntityComponent*, std::size_t>> reserved_;
    std::uint64_t ownDeactivations_ = 0;
};

}  // namespace Orvane
