/*
 * Flattens a sphere to a world-space ground circle with a height range.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderShape.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = *transform();
    const glm::vec3 c = t.TransformPoint(center);
    // Scale (1, -3, 2) and radius 0.5 give r = 1.5; a mirrored axis counts by its size.
    const glm::vec3 s = glm::abs(t.lossyScale());
    const float r = radius * std::max({s.x, s.y, s.z});
    return ColliderShape::Circle({c.x, c.z}, r, c.y - r, c.y + r);
}

}  // namespace Halden
