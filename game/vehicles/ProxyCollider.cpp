/*
 * Passes each kind of contact notification to its own callback list. The callbacks run inside the
 * notification call, before it returns, and get the argument by reference, so a callback should
 * not keep that reference for later.
 */
#include "game/vehicles/ProxyCollider.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

// The callback lists start empty in a copy (see ProxyCallbackList).
ProxyCollider::ProxyCollider(const ProxyCollider& other) = default;

ProxyCollider::~ProxyCollider() = default;

void ProxyCollider::OnCollisionEnter(const Halden::Collision& collision) {
    OnEnterCollision.Raise(collision);
}

void ProxyCollider::OnCollisionExit(const Halden::Collision& collision) {
    OnExitCollision.Raise(collision);
}

void ProxyCollider::OnTriggerEnter(Halden::Collider& other) {
    OnEnterTrigger.Raise(other);
}

void ProxyCollider::OnTriggerStay(Halden::Collider& other) {
    OnStayTrigger.Raise(other);
}

void ProxyCollider::OnTriggerExit(Halden::Collider& other) {
    OnExitTrigger.Raise(other);
}

// No properties are registered: callbacks are added in code at run time.
void ProxyCollider::RegisterType() {
    Halden::TypeRegistry::Instance().Register<ProxyCollider, Halden::Component>("ProxyCollider");
}

}  // namespace Ploma
