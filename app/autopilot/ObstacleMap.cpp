/*
 * Keeps a flat list of static collider shapes and answers overlap questions against it. Gather
 * fills the list from the scene, Blocked tests one circle against it, and ClearLine repeats
 * Blocked along a segment. The queries see only that snapshot, so Gather has to run again after
 * colliders appear, move or are switched off.
 */
#include "app/autopilot/ObstacleMap.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/Collider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace PlomaApp {

void ObstacleMap::Gather(const Halden::Scene& scene) {
    shapes_.clear();
    std::vector<Halden::Collider*> colliders;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        colliders.clear();
        scene.GetRoot(i)->GetComponentsInChildren<Halden::Collider>(colliders);
        for (const Halden::Collider* collider : colliders) {
            if (collider->isTrigger || !collider->enabled() ||
                !collider->sceneObject()->activeInHierarchy() || collider->attachedRigidbody() != nullptr) {
                continue;
            }
            const Halden::ColliderShape shape = collider->WorldShape();
            // Only what stands on the ground at a tractor's height.
            if (shape.maxY <= 0.05f || shape.minY >= 2.5f) {
                continue;
            }
            shapes_.push_back(shape);
        }
    }
}

bool ObstacleMap::Blocked(glm::vec2 point, float radius) const {
    const Halden::ColliderShape probe = Halden::ColliderShape::Circle(point, radius, 0.0f, 2.0f);
    for (const Halden::ColliderShape& shape : shapes_) {
        // Cheap rejection before the exact test; it relies on reach bounding the shape around its
        // centre.
        if (glm::distance(shape.center, point) > shape.reach + radius) {
            continue;
        }
        // The comparison is strict, so a circle that exactly touches a shape still counts as free.
        if (Halden::Separation(probe, shape).separation < 0.0f) {
            return true;
        }
    }
    return false;
}

bool ObstacleMap::ClearLine(glm::vec2 a, glm::vec2 b, float radius) const {
    const float length = glm::distance(a, b);
    // Samples lie at most half a radius apart, so neighbouring circles overlap: length 3 with
    // radius 1 gives 6 steps and 7 samples, both ends included. The minimum of 1 avoids dividing
    // by zero when a equals b; radius must be above zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (radius * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        if (Blocked(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)), radius)) {
            return false;
        }
    }
    return true;
}

}  // namespace PlomaApp
