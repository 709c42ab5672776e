/*
 * Ties a body's registration in its scene's PhysicsWorld to being enabled. world_ doubles as the
 * flag: null means unregistered, so a repeated enable or disable does nothing.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

// world_ and stepIndex_ are left at their defaults.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentBase<Rigidbody, Behaviour>(other),
      velocity(other.velocity),
      isKinematic(other.isKinematic),
      mass(other.mass) {}

Rigidbody::~Rigidbody() {
    // Removing the component skips OnDisable; the world must not keep it.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    if (world_ == nullptr) {
        sceneObject()->scene()->Service<PhysicsWorld>().Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

}  // namespace Halden
