#pragma once
#include "platform/physics/Collider.hpp"

namespace Halden {

// A sphere; on the ground it is a circle. The largest axis of the object's
// scale scales the radius.
class SphereCollider : public ComponentBase<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace Halden
