/*
 * Flattens a turned, scaled box into the upright footprint that the contact tests use. The heading
 * is taken from the rotated forward axis, or from the right axis when forward is nearly vertical.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/physics/ColliderShape.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = *transform();
    const glm::vec3 c = t.TransformPoint(center);
    // A mirrored object has negative scale; abs keeps the half extents from turning negative.
    const glm::vec3 half = glm::abs(size * t.lossyScale()) * 0.5f;
    const glm::quat rotation = t.rotation();

    // The heading comes from forward; a box tipped onto its nose still has a right.
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec2 ahead(forward.x, forward.z);
    glm::vec2 axisX;
    if (glm::dot(ahead, ahead) > 1e-8f) {
        const glm::vec2 axisZ = glm::normalize(ahead);
        // A quarter turn from forward to right: forward (0, 1) gives right (1, 0), the inverse of
        // the turn in ColliderShape::Box.
        axisX = {axisZ.y, -axisZ.x};
    } else {
        const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
        axisX = glm::normalize(glm::vec2(right.x, right.z));
    }
    return ColliderShape::Box({c.x, c.z}, axisX, {half.x, half.z}, c.y - half.y, c.y + half.y);
}

}  // namespace Halden
