/*
 * Sizes an entity's tables from the registry and files each record under the id of its run-time
 * type, keeping the mask that HasComponents tests in step.
 */
#include "framework/ecs/Entity.hpp"

#include <typeinfo>

#include "framework/ecs/IComponent.hpp"
#include "platform/base/Check.hpp"

namespace Orvane {

Entity::Entity()
    : components(static_cast<std::size_t>(ECSDefinition::ComponentCount()), nullptr),
      groupIds(static_cast<std::size_t>(ECSDefinition::ComponentGroupCount()), 0),
      bits_(ECSDefinition::ComponentCount()) {
    // Tables sized before the registry exists would be indexed out of range later.
    Halden::Check(ECSDefinition::IsInitialized(), "Entity: made before ECSDefinition::Init");
}

void Entity::AddComponent(IComponent* component) {
    Halden::Check(component != nullptr,
                  "Entity::AddComponent: null record (an empty entry in a holder's list?)");
    // IComponent is polymorphic, so typeid yields the record's most derived type, not IComponent;
    // a type missing from the registry fails here.
    const std::int32_t id = ECSDefinition::GetComponentId(typeid(*component));
    components[static_cast<std::size_t>(id)] = component;
    bits_.Add(ECSDefinition::GetComponentBitById(id));
}

}  // namespace Orvane
