#pragma once
#include "platform/physics/Fwd.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {

// What a solid contact tells one side about the other party.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body; nullptr for a static collider
    // The other party: its body's object, or the collider's own when static.
    SceneObject* sceneObject = nullptr;
};

}  // namespace Halden
