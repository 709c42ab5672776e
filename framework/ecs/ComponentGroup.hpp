#pragma once
#include <cstddef>
#include <memory>

#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// One entity's entry in a group's chunk: the entity and its cached records
// of the group's component types. Concrete group types come from
// ComponentGroupOf.
class ComponentGroup {
public:
    ComponentGroup() = default;
    ComponentGroup(const ComponentGroup&) = delete;
    ComponentGroup& operator=(const ComponentGroup&) = delete;
    virtual ~ComponentGroup();

    Entity* entity = nullptr;
    bool isActivated = true;

    // What an entity must hold to join the group.
    virtual const ComponentMask& GetTargetBits() const = 0;
    // Caches the entity's records.
    virtual void Init(Entity* entity) = 0;
    // A new default instance of the same concrete type.
    virtual std::unique_ptr<ComponentGroup> CreateInstance(Entity* entity) const = 0;

    // A new instance bound to the entity's records.
    std::unique_ptr<ComponentGroup> CloneModel(Entity* entity) const;

    // For chunks that keep their instances by value, side by side: the
    // concrete type's size and alignment, and a default instance made in
    // place (storage of that size and alignment, destroyed through the
    // virtual destructor).
    virtual std::size_t InstanceSize() const = 0;
    virtual std::size_t InstanceAlignment() const = 0;
    virtual ComponentGroup* CreateInstanceAt(void* storage) const = 0;
};

}  // namespace Orvane
