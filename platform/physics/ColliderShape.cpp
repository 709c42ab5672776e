/*
 * Builds ground-plane footprints and measures how far two of them are apart. MayTouch is the cheap
 * test on heights and bounding circles; Separation picks the exact test for the pair of kinds. Its
 * normals are unit length as long as the box axes are, and point from the second shape towards the
 * first. Heights play no part in Separation, so a caller that cares about them has to ask MayTouch
 * first.
 */
#include "platform/physics/ColliderShape.hpp"

#include <cmath>
#include <limits>

namespace Halden {
namespace {

// Pushes the circle away from the box.
ShapeContact CircleBox(const ColliderShape& circle, const ColliderShape& box) {
    const glm::vec2 p = circle.center - box.center;
    // The centre in the box's own axes, where the box is upright and spans -h to h.
    const glm::vec2 local(glm::dot(p, box.axisX), glm::dot(p, box.axisZ));
    const glm::vec2 h = box.halfExtents;
    ShapeContact contact;
    if (std::abs(local.x) <= h.x && std::abs(local.y) <= h.y) {
        // Centre inside: leave through the nearest face.
        const float dx = h.x - std::abs(local.x);
        const float dz = h.y - std::abs(local.y);
        // With h (2, 1), local (1.5, 0) and radius 0.5, dx is 0.5 and dz is 1: the circle leaves
        // along +axisX with separation -1, the way to the face plus its radius.
        if (dx <= dz) {
            contact.separation = -dx - circle.radius;
            contact.normal = local.x >= 0.0f ? box.axisX : -box.axisX;
        } else {
            contact.separation = -dz - circle.radius;
            contact.normal = local.y >= 0.0f ? box.axisZ : -box.axisZ;
        }
        return contact;
    }
    // The offset from the nearest point of the box. The centre is outside here, so the length is
    // not zero. With h (2, 1), local (5, 5) and radius 1, d is (3, 4), the separation 4 and the
    // local normal (0.6, 0.8).
    const glm::vec2 d = local - glm::clamp(local, -h, h);
    const float length = glm::length(d);
    const glm::vec2 n = d / length;
    contact.separation = length - circle.radius;
    contact.normal = box.axisX * n.x + box.axisZ * n.y;
    return contact;
}

ShapeContact CircleCircle(const ColliderShape& a, const ColliderShape& b) {
    const glm::vec2 d = a.center - b.center;
    const float length = glm::length(d);
    ShapeContact contact;
    contact.separation = length - a.radius - b.radius;
    // Coincident centres: any direction will do, as long as it is always the same.
    contact.normal = length > 1e-6f ? d / length : glm::vec2(1.0f, 0.0f);
    return contact;
}

// Separating axes of both rectangles; the least overlapping one pushes.
ShapeContact BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const glm::vec2 axes[4] = {a.axisX, a.axisZ, b.axisX, b.axisZ};
    const glm::vec2 d = a.center - b.center;
    ShapeContact contact;
    contact.separation = -std::numeric_limits<float>::infinity();
    for (const glm::vec2& axis : axes) {
        // Half the width of the rectangle's shadow on this axis; the two shadows overlap when the
        // centres are closer than ra + rb.
        const float ra = a.halfExtents.x * std::abs(glm::dot(a.axisX, axis)) +
                         a.halfExtents.y * std::abs(glm::dot(a.axisZ, axis));
        const float rb = b.halfExtents.x * std::abs(glm::dot(b.axisX, axis)) +
                         b.halfExtents.y * std::abs(glm::dot(b.axisZ, axis));
        const float distance = glm::dot(d, axis);
        const float separation = std::abs(distance) - ra - rb;
        // The largest value wins: a gap on one axis is enough to part the boxes, and when all
        // overlap it is the shallowest way out. On a tie the earlier axis stays, so the result is
        // repeatable.
        if (separation > contact.separation) {
            contact.separation = separation;
            contact.normal = distance >= 0.0f ? axis : -axis;
        }
    }
    return contact;
}

}  // namespace

ColliderShape ColliderShape::Circle(glm::vec2 center, float radius, float minY, float maxY) {
    ColliderShape shape;
    shape.kind = Kind::Circle;
    shape.center = center;
    shape.radius = radius;
    shape.minY = minY;
    shape.maxY = maxY;
    shape.reach = radius;
    return shape;
}

ColliderShape ColliderShape::Box(glm::vec2 center, glm::vec2 axisX, glm::vec2 halfExtents, float minY,
                                 float maxY) {
    ColliderShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.axisX = axisX;
    // The left-hand quarter turn of axisX: (1, 0) gives (0, 1). axisX must be unit length, as both
    // axes serve to measure distances.
    shape.axisZ = {-axisX.y, axisX.x};
    shape.halfExtents = halfExtents;
    shape.minY = minY;
    shape.maxY = maxY;
    // Half the diagonal, which holds the box at any heading: half extents (3, 4) reach 5.
    shape.reach = glm::length(halfExtents);
    return shape;
}

void ColliderShape::Translate(const glm::vec3& offset) {
    center += glm::vec2(offset.x, offset.z);
    minY += offset.y;
    maxY += offset.y;
}

bool MayTouch(const ColliderShape& a, const ColliderShape& b, float margin) {
    if (!(a.minY < b.maxY && b.minY < a.maxY)) {
        return false;
    }
    const glm::vec2 d = a.center - b.center;
    const float r = a.reach + b.reach + margin;
    // Compares squares to spare a square root; footprints exactly at the limit still pass.
    return glm::dot(d, d) <= r * r;
}

ShapeContact Separation(const ColliderShape& a, const ColliderShape& b) {
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        return CircleCircle(a, b);
    }
    if (a.kind == Kind::Circle) {
        return CircleBox(a, b);
    }
    if (b.kind == Kind::Circle) {
        ShapeContact contact = CircleBox(b, a);
        // CircleBox pushes the circle, which is b here, so the normal is turned to push a.
        contact.normal = -contact.normal;
        return contact;
    }
    return BoxBox(a, b);
}

}  // namespace Halden
