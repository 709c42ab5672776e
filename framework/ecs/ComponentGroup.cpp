/*
 * Builds a bound instance in two steps: CreateInstance makes it empty, then Init caches the
 * entity's records.
 */
#include "framework/ecs/ComponentGroup.hpp"

namespace Orvane {

ComponentGroup::~ComponentGroup() = default;

std::unique_ptr<ComponentGroup> ComponentGroup::CloneModel(Entity* entity) const {
    std::unique_ptr<ComponentGroup> instance = CreateInstance(entity);
    instance->Init(entity);
    return instance;
}

}  // namespace Orvane
