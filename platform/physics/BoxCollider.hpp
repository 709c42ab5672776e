#pragma once
#include <glm/glm.hpp>

#include "platform/physics/Collider.hpp"

namespace Halden {

// A box that turns with its object about Y; any tilt of the object is
// ignored, since contacts live on the ground plane.
class BoxCollider : public ComponentBase<BoxCollider, Collider> {
public:
    glm::vec3 size{1.0f};  // in the object's local space

    ColliderShape WorldShape() const override;
};

}  // namespace Halden
