#pragma once
#include <cstddef>
#include <new>

#include "framework/ecs/ComponentGroup.hpp"
#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// What a chunk knows of the concrete group type it keeps by value, side by
// side: the type's size and alignment, its target mask, and how to make a
// default instance in place, fill it from an entity and destroy it. One per
// registered group type, made by Of<G> at registration.
struct GroupModel {
    std::size_t size = 0;
    std::size_t alignment = 0;
    const ComponentMask& (*targetBits)() = nullptr;
    ComponentGroup* (*createAt)(void* storage) = nullptr;
    void (*init)(ComponentGroup& group, Entity* entity) = nullptr;
    void (*destroy)(ComponentGroup& group) = nullptr;

    template <class G>
    static GroupModel Of() {
        GroupModel model;
        model.size = sizeof(G);
        model.alignment = alignof(G);
        model.targetBits = &G::GetTargetBits;
        model.createAt = [](void* storage) -> ComponentGroup* { return ::new (storage) G(); };
        model.init = [](ComponentGroup& group, Entity* entity) { static_cast<G&>(group).Init(entity); };
        model.destroy = [](ComponentGroup& group) { static_cast<G&>(group).~G(); };
        return model;
    }
};

}  // namespace Orvane
