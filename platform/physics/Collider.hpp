#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/Fwd.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/TransformWatch.hpp"

namespace Halden {

// Base of the collider shapes. An enabled collider on an active object takes
// part in the scene's physics; disabled or inactive it takes part in nothing.
// A solid collider stops bodies; a trigger only reports overlaps. Contacts are
// reported only where at least one side belongs to a rigid body. The world
// keeps a static collider's footprint until its object moves (or colliders
// join or leave), so a size or centre changed in play counts from then.
class Collider : public Behaviour {
public:
    Collider() = default;
    // A copy is not registered with any world until its own OnEnable.
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's local space

    // The body this collider moves with: the nearest rigid body on its object
    // or above, if that body is simulated; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The footprint in the world now, with the object's scale applied.
    virtual ColliderShape WorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Tells the world that the footprint must be read again: its object moved.
    class ShapeWatch : public TransformWatch {
    public:
        explicit ShapeWatch(Collider* collider) : collider_(collider) {}
        ShapeWatch(const ShapeWatch&) = delete;
        ShapeWatch& operator=(const ShapeWatch&) = delete;
        ~ShapeWatch() override = default;

    protected:
        void OnTransformMoved() override { collider_->shapeMoved_ = true; }

    private:
        Collider* collider_;
    };

    PhysicsWorld* world_ = nullptr;
    bool shapeMoved_ = true;
    ShapeWatch shapeWatch_{this};
    std::uint64_t serial_ = 0;  // registration order, renewed on every registration
    // The last answer of attachedRigidbody while registered, good while
    // nothing changed on the way up (structure version) and no body joined or
    // left the world (its body epoch).
    mutable Rigidbody* body_ = nullptr;
    mutable const PhysicsWorld* bodyWorld_ = nullptr;
    mutable std::uint64_t bodyStructure_ = 0;
    mutable std::uint64_t bodyEpoch_ = 0;
};

}  // namespace Halden
