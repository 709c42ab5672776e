#pragma once
#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// Base of every component record. Records are plain structs of authored and
// runtime data that carry their initial values as default member
// initializers; behaviour lives in systems.
class IComponent {
public:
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
