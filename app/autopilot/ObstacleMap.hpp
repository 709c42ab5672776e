#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics/ColliderShape.hpp"

namespace Halden {
class Scene;
}

namespace PlomaApp {

// The solid things a tractor cannot drive through, as a player sees them:
// fences, hedges, trees, rails. Only colliders that stand still (no rigid
// body) count; the tractors, the bump and the crops do not.
class ObstacleMap {
public:
    // Reads the scene's static solid colliders again.
    void Gather(const Halden::Scene& scene);

    // Whether a circle of `radius` at `point` overlaps an obstacle.
    bool Blocked(glm::vec2 point, float radius) const;
    // Whether a circle of `radius` can slide from `a` to `b` without touching one.
    bool ClearLine(glm::vec2 a, glm::vec2 b, float radius) const;

    const std::vector<Halden::ColliderShape>& shapes() const { return shapes_; }

private:
    std::vector<Halden::ColliderShape> shapes_;
};

}  // namespace PlomaApp
