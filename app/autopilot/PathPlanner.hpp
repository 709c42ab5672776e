#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace PlomaApp {

class ObstacleMap;

// Ways around obstacles on the ground: A* over a grid of cells, then the
// corners a straight drive can skip are dropped.
class PathPlanner {
public:
    static constexpr float CELL = 0.5f;
    static constexpr float SEARCH_MARGIN = 12.0f;  // how far around start and goal the search may go

    // Waypoints from `from` to `to` (the last one is `to`) for a tractor of
    // `radius`; empty when no way exists. A start inside an obstacle's
    // clearance (a tractor pressed against a fence) may leave it.
    static std::vector<glm::vec2> Plan(const ObstacleMap& map, glm::vec2 from, glm::vec2 to, float radius);
};

}  // namespace PlomaApp
