#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ecs/ComponentGroup.hpp"
#include "framework/ecs/ComponentMask.hpp"
#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// The instances of one group type, live and deactivated, in creation order.
// A removed entity's instance stays in place and its index is reused by the
// next matching entity (the most recently freed first), so the list only
// grows and a pass over it allocates nothing.
class ComponentChunk {
public:
    ComponentChunk(std::unique_ptr<ComponentGroup> groupModel, std::int32_t slotID);

    void AddEntity(Entity* entity);
    // Deactivates the entity's instance. An entity that has no live instance
    // here (never added, or removed already) is ignored: freeing its recorded
    // index would hand out an index that another entity still uses, or the
    // same index twice.
    void RemoveEntity(Entity* entity);
    bool IsTarget(const Entity* entity) const;
    std::int32_t GetEntityNumbers() const;

    // Every live instance in index order. The number of positions is fixed
    // when the pass starts: instances appended during the pass are not seen.
    template <class G, class F>
    void Iterate(F&& callback) {
        const std::size_t count = groups_.size();
        // groups_ never shrinks while in play; the second test only guards a teardown mid-pass.
        for (std::size_t i = 0; i < count && i < groups_.size(); ++i) {
            ComponentGroup& group = *groups_[i];
            if (group.isActivated) {
                callback(static_cast<G&>(group));
            }
        }
    }

    // As above with the frame time, but the length is read at every step, so
    // instances appended during the pass are seen in the same pass.
    template <class G, class F>
    void Iterate(F&& callback, float deltaTime) {
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            ComponentGroup& group = *groups_[i];
            if (group.isActivated) {
                callback(static_cast<G&>(group), deltaTime);
            }
        }
    }

    // Live instances until the callback answers false; the length is read at every step.
    template <class G, class F>
    void IterateIf(F&& callback) {
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            ComponentGroup& group = *groups_[i];
            if (group.isActivated && !callback(static_cast<G&>(group))) {
                return;
            }
        }
    }

    // Straight-line distances between world positions; the boundary counts as inside.
    std::vector<Entity*> GetEntityCloseToPoint(const glm::vec3& position, float distance) const;
    // Ties keep the lower index; nullptr when nothing is live.
    Entity* GetClosestEntityToPoint(const glm::vec3& position) const;
    Entity* GetFirstEntity() const;

    // Teardown: drops every instance. The chunk is not used afterwards.
    void OnDestroy();

    std::int32_t groupSlotID() const { return groupSlotID_; }
    const ComponentMask& bits() const { return bits_; }
    const ComponentGroup& model() const { return *model_; }
    const std::vector<std::unique_ptr<ComponentGroup>>& groups() const { return groups_; }
    const std::vector<std::int32_t>& bannedIndex() const { return bannedIndex_; }

private:
    std::int32_t groupSlotID_;
    ComponentMask bits_;
    std::unique_ptr<ComponentGroup> model_;
    std::vector<std::unique_ptr<ComponentGroup>> groups_;
    // Free indexes in the order they were freed; reuse takes the last.
    std::vector<std::int32_t> bannedIndex_;
};

}  // namespace Orvane
