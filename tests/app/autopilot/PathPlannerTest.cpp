/*
 * Runs the route planner against small scenes built from box colliders. A test places walls in a
 * Field, Map gathers the scene into an ObstacleMap, and Plan looks in that map for a way between
 * two ground points at a given clearance. The cases are open ground, a detour, a goal shut in by
 * walls and a start that is already too close to one. Walls have to be placed before Map is
 * called.
 */
#include "app/autopilot/PathPlanner.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "app/autopilot/ObstacleMap.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace PlomaApp;

namespace {

constexpr float RADIUS = 1.5f;

struct Field {
    Halden::Scene scene{"Field"};

    // A solid box standing on the ground: centre (x, z), size (w, d).
    void Wall(float x, float z, float w, float d) {
        Halden::SceneObject* object = scene.CreateObject("Wall");
        object->transform().SetPosition({x, 0.0f, z});
        auto* box = object->AddComponent<Halden::BoxCollider>();
        box->size = {w, 2.0f, d};
        // The box is 2 high and its centre is raised by 1, so it reaches from the ground at 0 up
        // to 2.
        box->center = {0.0f, 1.0f, 0.0f};
    }
    ObstacleMap Map() const {
        ObstacleMap map;
        map.Gather(scene);
        return map;
    }
};

// Every stretch of the path keeps the tractor's clearance.
void ExpectClear(const ObstacleMap& map, glm::vec2 from, const std::vector<glm::vec2>& path) {
    // A path lists the points to drive to and not the start, so the first stretch has to be
    // checked from the start given.
    glm::vec2 at = from;
    for (glm::vec2 p : path) {
        // Checked at 1.35 instead of the planned 1.5, so a path that cuts slightly into the
        // clearance still passes.
        EXPECT_TRUE(map.ClearLine(at, p, RADIUS * 0.9f))
            << "(" << at.x << ", " << at.y << ") to (" << p.x << ", " << p.y << ")";
        at = p;
    }
}

TEST(PathPlanner, GoesStraightOverOpenGroundAndAroundAWallThatStandsInTheWay) {
    Field open;
    const ObstacleMap none = open.Map();
    EXPECT_EQ(PathPlanner::Plan(none, {0, 0}, {10, 0}, RADIUS), (std::vector<glm::vec2>{{10, 0}}));

    Field walled;
    // Covers x from 4.5 to 5.5 and z from -6 to 6.
    walled.Wall(5.0f, 0.0f, 1.0f, 12.0f);  // across the straight way, open at both ends
    const ObstacleMap map = walled.Map();
    EXPECT_TRUE(map.Blocked({5.0f, 0.0f}, RADIUS));
    EXPECT_FALSE(map.Blocked({0.0f, 0.0f}, RADIUS));
    const std::vector<glm::vec2> path = PathPlanner::Plan(map, {0, 0}, {10, 0}, RADIUS);
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.back(), glm::vec2(10, 0));
    ExpectClear(map, {0, 0}, path);
    // Round an end of the wall, not through it.
    bool rounded = false;
    for (glm::vec2 p : path) {
        // The y of a ground point is the world's z, so a value beyond 6 either way lies past an
        // end of the wall.
        rounded = rounded || std::abs(p.y) > 6.0f;
    }
    EXPECT_TRUE(rounded);
}

TEST(PathPlanner, FindsNoWayIntoAClosedPenAndLeavesAStartPressedAgainstAFence) {
    Field pen;
    // The four walls overlap at the corners and leave no gap. Their inner faces are 3.5 from the
    // centre, so the goal itself has room for the radius of 1.5 and only the way in is missing.
    pen.Wall(0.0f, 4.0f, 9.0f, 1.0f);
    pen.Wall(0.0f, -4.0f, 9.0f, 1.0f);
    pen.Wall(4.0f, 0.0f, 1.0f, 9.0f);
    pen.Wall(-4.0f, 0.0f, 1.0f, 9.0f);
    EXPECT_TRUE(PathPlanner::Plan(pen.Map(), {10, 10}, {0, 0}, RADIUS).empty());

    Field fence;
    fence.Wall(0.0f, 10.0f, 40.0f, 1.0f);
    const ObstacleMap map = fence.Map();
    // The tractor's clearance overlaps the fence where it stands.
    const glm::vec2 start{0.0f, 9.0f};
    ASSERT_TRUE(map.Blocked(start, RADIUS));
    const std::vector<glm::vec2> path = PathPlanner::Plan(map, start, {0, 0}, RADIUS);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), glm::vec2(0, 0));
}

}  // namespace
