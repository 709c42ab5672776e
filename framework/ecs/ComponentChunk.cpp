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

ComponentChunk::ComponentChunk(std::unique_ptr<ComponentGroup> groupModel, std::int32_t slotID)
    : groupSlotID_(slotID), model_(std::move(groupModel)) {
    Halden::Check(model_ != nullptr, "ComponentChunk: no model group");
    bits_ = model_->GetTargetBits();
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
        group.Init(entity);
        bannedIndex_.pop_back();
        return;
    }
    std::unique_ptr<ComponentGroup> group = model_->CloneModel(entity);
    group->entity = entity;
    slot = static_cast<std::int32_t>(groups_.size());
    groups_.push_back(std::move(group));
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
    if (!group.isActivated || group.entity != entity) {
        return;
    }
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

Entity* ComponentChunk::GetFirstEntity() const {
    for (const auto& group : groups_) {
        if (group->isActivated) {
            return group->entity;
        }
    }
    return nullptr;
}

void ComponentChunk::OnDestroy() {
    groups_.clear();
    // Keeps the count at zero rather than negative.
    bannedIndex_.clear();
}

}  // namespace Orvane
