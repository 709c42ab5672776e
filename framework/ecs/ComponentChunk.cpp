/*
 * Keeps the instances of one group type in growing memory blocks and ties them to entities.
 * AddEntity writes the index it used into the entity's groupIds, and RemoveEntity finds the
 * instance through that number. Removal only marks an instance and puts its index on bannedIndex_,
 * so the queries must skip entries that are not activated. groups_ holds plain pointers into
 * blocks_, which owns the memory, so the two are filled and emptied together.
 */
#include "framework/ecs/ComponentChunk.hpp"

#include <limits>

#include "framework/ecs/Entity.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Orvane {
namespace {
float DistanceSquared(const Entity* entity, const glm::vec3& position) {
    const glm::vec3 d = entity->transform->position() - position;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

ComponentChunk::ComponentChunk(const GroupModel& groupModel, std::int32_t slotID)
    : groupSlotID_(slotID), bits_(groupModel.targetBits()), model_(groupModel) {}

ComponentChunk::ComponentChunk(ComponentChunk&& other) noexcept
    : groupSlotID_(other.groupSlotID_),
      bits_(other.bits_),
      model_(other.model_),
      blocks_(std::move(other.blocks_)),
      capacity_(other.capacity_),
      lastBlockStart_(other.lastBlockStart_),
      groups_(std::move(other.groups_)),
      bannedIndex_(std::move(other.bannedIndex_)) {
    // The source's destructor still runs. With its lists emptied it destroys nothing, and the
    // instances keep their addresses because the blocks change owner without being copied.
    other.blocks_.clear();
    other.capacity_ = 0;
    other.lastBlockStart_ = 0;
    other.groups_.clear();
}

ComponentChunk::~ComponentChunk() {
    DestroyInstances();
}

ComponentGroup* ComponentChunk::MakeInstance() {
    const std::size_t index = groups_.size();
    if (index == capacity_) {
        // Blocks hold 256, 512, 1024 and so on, for capacities of 256, 768 and 1792. Index 300
        // therefore lies in the second block at offset 300 - 256 = 44. Walk computes the same
        // sizes, so the two must change together.
        const std::size_t count = FIRST_BLOCK_SIZE << blocks_.size();
        auto* storage =
            static_cast<std::byte*>(::operator new(model_.size* count, std::align_val_t(model_.alignment)));
        blocks_.emplace_back(storage, BlockDeleter{model_.alignment});
        lastBlockStart_ = capacity_;
        capacity_ += count;
    }
    std::byte* where = blocks_.back().get() + (index - lastBlockStart_) * model_.size;
    ComponentGroup* group = model_.createAt(where);
    groups_.push_back(group);
    return group;
}

void ComponentChunk::DestroyInstances() {
    // Taken out first, so a pass that runs into the teardown sees an empty chunk.
    std::vector<ComponentGroup*> groups = std::move(groups_);
    groups_.clear();
    // Instances are destroyed before the blocks go, because BlockDeleter frees raw bytes and runs
    // no destructors.
    for (ComponentGroup* group : groups) {
        model_.destroy(*group);
    }
    blocks_.clear();
    capacity_ = 0;
    lastBlockStart_ = 0;
}

void ComponentChunk::AddEntity(Entity* entity) {
    if (!IsTarget(entity)) {
        return;
    }
    auto& slot = entity->groupIds[static_cast<std::size_t>(groupSlotID_)];
    if (!bannedIndex_.empty()) {
        const std::int32_t index = bannedIndex_.back();
        ComponentGroup& group = *groups_[static_cast<std::size_t>(index)];
        group.entity = entity;
        slot = index;
        group.isActivated = true;
        model_.init(group, entity);
        bannedIndex_.pop_back();
        return;
    }
    // The size before the append is the index MakeInstance is about to fill.
    slot = static_cast<std::int32_t>(groups_.size());
    ComponentGroup* group = MakeInstance();
    model_.init(*group, entity);
    group->entity = entity;
}

void ComponentChunk::RemoveEntity(Entity* entity) {
    if (!IsTarget(entity)) {
        return;
    }
    const std::int32_t index = entity->groupIds[static_cast<std::size_t>(groupSlotID_)];
    if (index < 0 || static_cast<std::size_t>(index) >= groups_.size()) {
        return;
    }
    ComponentGroup& group = *groups_[static_cast<std::size_t>(index)];
    // groupIds starts out as zeros, so an entity that was never added points at index 0, which may
    // belong to another; comparing the entity catches this.
    if (!group.isActivated || group.entity != entity) {
        return;
    }
    // The entity pointer stays behind in the freed entry, so isActivated must be tested before it
    // is used.
    group.isActivated = false;
    bannedIndex_.push_back(index);
}

bool ComponentChunk::IsTarget(const Entity* entity) const {
    return entity->HasComponents(bits_);
}

std::int32_t ComponentChunk::GetEntityNumbers() const {
    return static_cast<std::int32_t>(groups_.size()) - static_cast<std::int32_t>(bannedIndex_.size());
}

std::vector<Entity*> ComponentChunk::GetEntityCloseToPoint(const glm::vec3& position, float distance) const {
    std::vector<Entity*> found;
    // Comparing squares avoids a root: with distance 5, an offset of (3, 0, 4) gives 25 <= 25 and
    // is found.
    const float limit = distance * distance;
    for (const auto& group : groups_) {
        if (group->isActivated && DistanceSquared(group->entity, position) <= limit) {
            found.push_back(group->entity);
        }
    }
    return found;
}

Entity* ComponentChunk::GetClosestEntityToPoint(const glm::vec3& position) const {
    float best = std::numeric_limits<float>::infinity();
    Entity* closest = nullptr;
    for (const auto& group : groups_) {
        if (!group->isActivated) {
            continue;
        }
        const float d = DistanceSquared(group->entity, position);
        if (d < best) {
            best = d;
            closest = group->entity;
        }
    }
    return closest;
}

// First means lowest index, not longest present: after index 0 is freed, the entity that reuses it
// is returned here.
Entity* ComponentChunk::GetFirstEntity() const {
    for (const auto& group : groups_) {
        if (group->isActivated) {
            return group->entity;
        }
    }
    return nullptr;
}

void ComponentChunk::OnDestroy() {
    DestroyInstances();
    // Keeps the count at zero rather than negative.
    bannedIndex_.clear();
}

}  // namespace Orvane
