#pragma once

#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// One entity's entry in a group's chunk: the entity and its cached records
// of the group's component types. Concrete group types come from
// ComponentGroupOf. Entries carry no virtual table: a pass reads every byte
// of them, and what the chunk needs of the concrete type (its size, how to
// make and fill one) it takes from the type's GroupModel instead.
class ComponentGroup {
public:
    ComponentGroup() = default;
    ComponentGroup(const ComponentGroup&) = delete;
    ComponentGroup& operator=(const ComponentGroup&) = delete;

    Entity* entity = nullptr;
    bool isActivated = true;
};

}  // namespace Orvane
