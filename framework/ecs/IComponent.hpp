#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

#include "framework/ecs/Entity.hpp"
#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// Base of every component record. Records are plain structs of authored and
// runtime data that carry their initial values as default member
// initializers; behaviour lives in systems. Records made with new live in
// the record pool, beside the other records of their size.
//
// The header is the virtual table and the owner's number (Entity::index), 12
// bytes on a 64-bit machine: a record's first 4-byte fields take the rest of
// the 16, so a pass that walks records walks fewer bytes.
class IComponent {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    // Over-aligned records keep the heap's aligned forms.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment);

    IComponent() = default;
    // A copy (a template instance) belongs to no entity until its holder is converted.
    IComponent(const IComponent&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing
    IComponent& operator=(const IComponent&) { return *this; }
    virtual ~IComponent();

    Entity* owner() const { return Entity::AtIndex(owner_); }
    void SetOwner(Entity* owner) { owner_ = owner != nullptr ? owner->index() : Entity::NO_INDEX; }

private:
    std::uint32_t owner_ = Entity::NO_INDEX;
};

}  // namespace Orvane
