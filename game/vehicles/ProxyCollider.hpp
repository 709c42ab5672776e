#pragma once
#include "game/vehicles/ProxyCallbackList.hpp"
#include "platform/physics/ContactListener.hpp"
#include "platform/physics/Fwd.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Ploma {

// Sits on an object with a collider and hands the engine's contact
// notifications for it, unchanged, to whatever callbacks systems registered:
// systems keep no engine callbacks of their own. It filters nothing; which
// contacts matter is the registering system's business.
class ProxyCollider : public Halden::ComponentBase<ProxyCollider, Halden::Behaviour>,
                      public Halden::ContactListener {
public:
    ProxyCollider() = default;
    // A copy (a template instance) starts with no callbacks.
    ProxyCollider(const ProxyCollider& other);
    ProxyCollider& operator=(const ProxyCollider&) = delete;
    ~ProxyCollider() override;

    ProxyCallbackList<const Halden::Collision&> OnEnterCollision;
    ProxyCallbackList<const Halden::Collision&> OnExitCollision;
    ProxyCallbackList<Halden::Collider&> OnEnterTrigger;
    ProxyCallbackList<Halden::Collider&> OnExitTrigger;
    ProxyCallbackList<Halden::Collider&> OnStayTrigger;

    void OnCollisionEnter(const Halden::Collision& collision) override;
    void OnCollisionExit(const Halden::Collision& collision) override;
    void OnTriggerEnter(Halden::Collider& other) override;
    void OnTriggerStay(Halden::Collider& other) override;
    void OnTriggerExit(Halden::Collider& other) override;

    static void RegisterType();
};

}  // namespace Ploma
