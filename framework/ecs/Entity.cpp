#include "framework/ecs/Entity.hpp"

#include <typeinfo>

#include "framework/ecs/IComponent.hpp"
#include "platform/base/Check.hpp"

namespace Orvane {
namespace {
// Numbers of destroyed entities, reused most recent first.
std::vector<std::uint32_t>& FreeIndexes() {
    static auto* freed = new std::vector<std::uint32_t>();
    return *freed;
}
}  // namespace

Entity::Entity()
    : components(static_cast<std::size_t>(ECSDefinition::ComponentCount()), nullptr),
      groupIds(static_cast<std::size_t>(ECSDefinition::ComponentGroupCount()), 0),
      bits_(ECSDefinition::ComponentCount()) {
    // Tables sized before the registry exists would be indexed out of range later.
    Halden::Check(ECSDefinition::IsInitialized(), "Entity: made before ECSDefinition::Init");
    std::vector<Entity*>& table = Table();
    std::vector<std::uint32_t>& freed = FreeIndexes();
    if (!freed.empty()) {
        index_ = freed.back();
        freed.pop_back();
        table[index_] = this;
    } else {
        Halden::Check(table.size() < NO_INDEX, "Entity: more live entities than a record can name");
        index_ = static_cast<std::uint32_t>(table.size());
        table.push_back(this);
        // Room for every number to come back, so that destroying an entity
        // never allocates (it may happen in the middle of a frame).
        freed.reserve(table.capacity());
    }
}

Entity::~Entity() {
    Table()[index_] = nullptr;
    FreeIndexes().push_back(index_);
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
