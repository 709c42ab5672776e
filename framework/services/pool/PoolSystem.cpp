/*
 * Serves spawns from hidden copies of a template and hides entities again on removal. A spawn asks
 * TakeFree first and falls back to AddCopy, while OnUpdate makes reserved copies ahead of need.
 * TakeFree trusts its heap of removed copies only while the scene's deactivation count, less the
 * pool's own, stays unchanged, so the pool does its hiding through OnRemovedEntity, which keeps
 * that count.
 */
#include "framework/services/pool/PoolSystem.hpp"

#include <algorithm>
#include <functional>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Orvane {

void PoolSystem::SetupEvents() {
    gameFunction->onSpawnEntityFromPool = [this](EntityComponent* blueprint) {
        return OnSpawnEntityFromPool(blueprint);
    };
    gameEvent->onRemovedEntity.Subscribe<&PoolSystem::OnRemovedEntity>(this);
    gameFunction->onReservePool = [this](EntityComponent* blueprint, std::size_t copies) {
        Reserve(blueprint, copies);
    };
}

Entity* PoolSystem::OnSpawnEntityFromPool(EntityComponent* blueprint) {
    if (blueprint == nullptr) {
        Halden::Log::Error("生成するblueprintの割り当てがありません");
        return nullptr;
    }
    auto found = pool.find(blueprint);
    if (found == pool.end()) {
        found = pool.emplace(blueprint, std::vector<EntityComponent*>{blueprint}).first;
    }
    std::vector<EntityComponent*>& entries = found->second;
    FreeCopies& free = free_[blueprint];
    // Entry 0 is the template itself, so the scene comes from the first copy. Without copies it is
    // null and TakeFree gives up before using it.
    const Halden::Scene* scene = entries.size() > 1 ? entries[1]->sceneObject()->scene() : nullptr;
    if (EntityComponent* entry = TakeFree(entries, free, scene)) {
        entry->sceneObject()->SetActive(true);
        return entry->owner();
    }
    return AddCopy(blueprint, entries)->owner();
}

EntityComponent* PoolSystem::AddCopy(EntityComponent* blueprint, std::vector<EntityComponent*>& entries) {
    FreeCopies& free = free_[blueprint];
    EntityComponent* copy = MakeCopy(entries.front());
    // Recorded before the copy can be removed, because OnRemovedEntity finds the template and
    // index here. The size before the push is the copy's index: the first copy gets 1, as the
    // template holds 0.
    made_[copy->owner()] = Made{blueprint, static_cast<std::uint32_t>(entries.size())};
    entries.push_back(copy);
    // Room for every copy, so that a removal never allocates.
    free.removed.reserve(entries.capacity());
    // The first copy is the first to show which scene to watch, so the count starts here and
    // earlier deactivations do not force a scan.
    if (entries.size() == 2) {
        free.seen = OthersDeactivations(copy->sceneObject()->scene());
    }
    return copy;
}

void PoolSystem::Reserve(EntityComponent* blueprint, std::size_t copies) {
    if (blueprint == nullptr) {
        return;
    }
    for (auto& [reserved, count] : reserved_) {
        if (reserved == blueprint) {
            // Repeated reservations do not add up: 30 and then 20 stays 30.
            count = std::max(count, copies);
            return;
        }
    }
    reserved_.emplace_back(blueprint, copies);
}

void PoolSystem::OnUpdate(float deltaTime) {
    (void)deltaTime;
    std::size_t budget = WARM_PER_FRAME;
    for (auto& [blueprint, count] : reserved_) {
        auto found = pool.find(blueprint);
        if (found == pool.end()) {
            found = pool.emplace(blueprint, std::vector<EntityComponent*>{blueprint}).first;
        }
        std::vector<EntityComponent*>& entries = found->second;
        // The list includes the template, hence <=: a count of 3 stops at size 4. Copies made by
        // spawns count too. The budget is shared by all reservations, so if the first uses 30 of
        // 48, the next gets 18 this frame.
        for (; budget > 0 && entries.size() <= count; --budget) {
            // Made as a spawn makes it, then hidden as a removal hides it:
            // never announced, it waits on the free list.
            EntityComponent* copy = AddCopy(blueprint, entries);
            OnRemovedEntity(copy->owner());
        }
        if (budget == 0) {
            return;
        }
    }
}

EntityComponent* PoolSystem::TakeFree(std::vector<EntityComponent*>& entries, FreeCopies& free,
                                      const Halden::Scene* scene) {
    if (entries.size() < 2) {
        return nullptr;  // no copies yet
    }
    const std::uint64_t others = OthersDeactivations(scene);
    if (scene == nullptr || others != free.seen) {
        // Something else hid objects: the first inactive entry may be one of them.
        free.seen = others;
        free.removed.clear();
        EntityComponent* first = nullptr;
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            if (!entries[i]->sceneObject()->activeSelf()) {
                if (first == nullptr) {
                    first = entries[i];
                } else {
                    // The first inactive entry is handed out, so only the later ones are kept:
                    // with 2, 5 and 7 inactive, 2 is returned and 5 and 7 wait.
                    free.removed.push_back(i);
                }
            }
        }
        std::make_heap(free.removed.begin(), free.removed.end(), std::greater<>());
        return first;
    }
    while (!free.removed.empty()) {
        std::pop_heap(free.removed.begin(), free.removed.end(), std::greater<>());
        const std::uint32_t index = free.removed.back();
        free.removed.pop_back();
        // One shown again by something else is in play.
        if (index < entries.size() && !entries[index]->sceneObject()->activeSelf()) {
            return entries[index];
        }
    }
    return nullptr;
}

std::uint64_t PoolSystem::OthersDeactivations(const Halden::Scene* scene) const {
    // A removal by the pool raises both numbers and leaves the difference alone: 12 less 9 and 13
    // less 10 both give 3.
    return scene != nullptr ? scene->deactivations() - ownDeactivations_ : 0;
}

void PoolSystem::OnRemovedEntity(Entity* entity) {
    Halden::SceneObject* object = entity->sceneObject;
    if (!object->activeSelf()) {
        return;
    }
    const Halden::Scene* scene = object->scene();
    const std::uint64_t before = scene != nullptr ? scene->deactivations() : 0;
    object->SetActive(false);
    // Only a deactivation the scene counted may raise ownDeactivations_, or the difference would
    // shift. If hiding this object makes the count rise by two, one is left over as another's and
    // the next spawn scans.
    if (scene == nullptr || scene->deactivations() == before) {
        return;
    }
    ++ownDeactivations_;
    const auto made = made_.find(entity);
    if (made == made_.end()) {
        return;  // not a copy of the pool's
    }
    FreeCopies& free = free_[made->second.blueprint];
    free.removed.push_back(made->second.index);
    std::push_heap(free.removed.begin(), free.removed.end(), std::greater<>());
}

EntityComponent* PoolSystem::MakeCopy(EntityComponent* blueprint) {
    Entity* entity = GameFunction::DefaultSpawnEntity(blueprint);
    // The copy's own holder is the one that owns the new entity.
    std::vector<EntityComponent*> holders;
    entity->sceneObject->GetComponents(holders);
    for (EntityComponent* holder : holders) {
        if (holder->owner() == entity) {
            return holder;
        }
    }
    Halden::Fail("PoolSystem: the copy of a template has no holder that owns its entity");
}

}  // namespace Orvane
