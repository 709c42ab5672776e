/*
 * Enters a collider into its scene's physics world when enabled, takes it out when disabled or
 * destroyed, and finds the body it moves with. world_ is the mark of being registered and guards
 * each of these steps against running twice.
 */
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
    const SceneObject* object = sceneObject();
    // A remembered nullptr is a valid answer too, so static colliders also skip the walk up the
    // parents.
    if (world_ != nullptr && bodyWorld_ == world_ && bodyEpoch_ == world_->bodyEpoch_ &&
        bodyStructure_ == object->structureVersion()) {
        return body_;
    }
    Rigidbody* body = object->GetComponentInParent<Rigidbody>();
    // The search ends at the nearest body: if that one is in no world, the result is nullptr even
    // when a body higher up is simulated.
    body = body != nullptr && body->world_ != nullptr ? body : nullptr;
    if (world_ != nullptr) {
        body_ = body;
        bodyWorld_ = world_;
        bodyEpoch_ = world_->bodyEpoch_;
        bodyStructure_ = object->structureVersion();
    }
    return body;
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
