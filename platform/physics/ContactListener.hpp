#pragma once
#include "platform/physics/Fwd.hpp"

namespace Halden {

// Implemented by behaviours that want contact notifications. They are called
// inside the physics step on the enabled listeners of the collider's object
// and of its body's object; override only what is needed.
class ContactListener {
public:
    virtual ~ContactListener();

    // A solid contact begins or ends.
    virtual void OnCollisionEnter(const Collision& collision);
    virtual void OnCollisionExit(const Collision& collision);
    // Another collider starts overlapping, still overlaps (once per step after
    // the entering one) or stops overlapping, where either side is a trigger.
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
};

}  // namespace Halden
