#pragma once
#include <cstddef>
#include <new>

#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// Base of every component record. Records are plain structs of authored and
// runtime data that carry their initial values as default member
// initializers; behaviour lives in systems. Records made with new live in
// the record pool, beside the other records of their size.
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

    Entity* owner() const { return owner_; }
    void SetOwner(Entity* owner) { owner_ = owner; }

private:
    Entity* owner_ = nullptr;
};

}  // namespace Orvane
