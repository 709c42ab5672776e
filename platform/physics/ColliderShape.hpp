#pragma once
#include <glm/glm.hpp>

namespace Halden {

// A collider's footprint for one step: a circle or a rectangle turned about Y
// on the ground plane (x, z), plus the height range it covers. Contacts are
// found and resolved in the ground plane only; heights just have to overlap.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};       // (x, z)
    glm::vec2 axisX{1.0f, 0.0f};  // box: the object's right on the ground
    glm::vec2 axisZ{0.0f, 1.0f};  // box: the object's forward on the ground
    glm::vec2 halfExtents{0.0f};  // box: along axisX and axisZ
    float radius = 0.0f;          // circle
    float minY = 0.0f;
    float maxY = 0.0f;
    float reach = 0.0f;  // radius of a circle around center holding the whole footprint

    static ColliderShape Circle(glm::vec2 center, float radius, float minY, float maxY);
    static ColliderShape Box(glm::vec2 center, glm::vec2 axisX, glm::vec2 halfExtents, float minY,
                             float maxY);
    void Translate(const glm::vec3& offset);
};

// Signed distance between two footprints (negative: overlapping by that much)
// and the ground direction that pushes `a` away from `b`.
struct ShapeContact {
    float separation = 0.0f;
    glm::vec2 normal{1.0f, 0.0f};
};

// A cheap first test: the height ranges overlap (strictly, so a body standing
// on a floor collider does not touch it) and the footprints come within
// `margin` of each other by their reach.
bool MayTouch(const ColliderShape& a, const ColliderShape& b, float margin);
ShapeContact Separation(const ColliderShape& a, const ColliderShape& b);

}  // namespace Halden
