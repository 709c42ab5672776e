#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Fwd.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Halden {

// A body the physics step moves. A dynamic body moves by its velocity every
// step and is pushed out of solid colliders; a kinematic one stays where the
// game puts it (its velocity is kept but ignored) and only pushes others.
// Colliders on its object and below it belong to it. While disabled or
// inactive it is not simulated and its colliders count as static.
class Rigidbody : public ComponentBase<Rigidbody, Behaviour> {
public:
    Rigidbody() = default;
    // A copy is not registered with any world until its own OnEnable.
    Rigidbody(const Rigidbody& other);
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    glm::vec3 velocity{0.0f};  // world units per second
    bool isKinematic = false;
    // Only shares out the push between two dynamic bodies: the heavier moves less.
    float mass = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    PhysicsWorld* world_ = nullptr;
    int stepIndex_ = -1;  // slot in the step being run
};

}  // namespace Halden
