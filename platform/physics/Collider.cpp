#include "platform/physics/Collider.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
    // Removing the component skips OnDisable; the world must not keep it.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = sceneObject()->GetComponentInParent<Rigidbody>();
    return body != nullptr && body->world_ != nullptr ? body : nullptr;
}

void Collider::OnEnable() {
    if (world_ == nullptr) {
        sceneObject()->scene()->Service<PhysicsWorld>().Add(*this);
    }
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

}  // namespace Halden
