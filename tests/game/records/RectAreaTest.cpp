/*
 * Checks the helpers that pick and sort vector components, then the flat rectangle that two scene
 * markers span. The area points at the markers' transforms and works on x and z, leaving height
 * out. Tests on the fixture set the markers with Place and then ask the area whether it contains a
 * point or what circle stands for it.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/records/MathUtility.hpp"
#include "game/records/RectArea.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using Ploma::MathUtility;
using Ploma::GeneralClasses::RectArea;

namespace {

TEST(MathUtility, NewVector2PicksTheAxes) {
    const glm::vec3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(MathUtility::NewVector2(v, MathUtility::TwoAxises::XY), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(MathUtility::NewVector2(v, MathUtility::TwoAxises::XZ), glm::vec2(1.0f, 3.0f));
    EXPECT_EQ(MathUtility::NewVector2(v, MathUtility::TwoAxises::YZ), glm::vec2(2.0f, 3.0f));
    // 7 names no pair of axes; the result falls back to x and y.
    EXPECT_EQ(MathUtility::NewVector2(v, static_cast<MathUtility::TwoAxises>(7)), glm::vec2(1.0f, 2.0f));
}

TEST(MathUtility, SortMinMaxPerComponent) {
    // Each component is sorted by itself, so the lower corner (-2, -1) takes x from the second
    // point and y from the first and equals neither input.
    const auto [lower, upper] = MathUtility::SortMinMax({3.0f, -1.0f}, {-2.0f, 4.0f});
    EXPECT_EQ(lower, glm::vec2(-2.0f, -1.0f));
    EXPECT_EQ(upper, glm::vec2(3.0f, 4.0f));
}

// An area between two markers in a scene, in either order.
struct Area : ::testing::Test {
    Halden::Scene scene;
    Halden::SceneObject* a = scene.CreateObject("A");
    Halden::SceneObject* b = scene.CreateObject("B");
    RectArea area;

    // The first marker becomes min even when its coordinates are the larger ones; the tests rely
    // on this to give corners reversed or crossed.
    void Place(glm::vec3 first, glm::vec3 second) {
        a->transform().SetPosition(first);
        b->transform().SetPosition(second);
        area.min = &a->transform();
        area.max = &b->transform();
    }
};

TEST_F(Area, ContainmentIsStrictAndIgnoresHeightAndMarkerOrder) {
    struct Case {
        glm::vec2 point;
        float radius;
        bool inside;
    };
    // Worked on the left edge at 0: from x = -0.5 a radius of 0.6 reaches 0.1 and counts, while
    // 0.5 reaches exactly 0 and does not. From (5, 3) a radius of 1.01 reaches (3.99, 1.99), just
    // inside the corner (4, 2), though that corner is about 1.41 away and a circle would miss it.
    const Case cases[] = {
        {{1.0f, 1.0f}, 0.0f, true},    // well inside
        {{0.0f, 1.0f}, 0.0f, false},   // on the left edge
        {{4.0f, 1.0f}, 0.0f, false},   // on the right edge
        {{1.0f, 2.0f}, 0.0f, false},   // on the far edge
        {{-0.5f, 1.0f}, 0.6f, true},   // outside, but the square reaches in
        {{-0.5f, 1.0f}, 0.5f, false},  // the square only touches the edge
        {{5.0f, 3.0f}, 1.01f, true},   // a square, not a circle: the corner counts
    };
    // Corners (0, 0) and (4, 2), given in order, reversed, and crossed.
    const std::pair<glm::vec3, glm::vec3> markers[] = {
        {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 2.0f}},
        {{4.0f, 9.0f, 2.0f}, {0.0f, -3.0f, 0.0f}},
        {{0.0f, 0.0f, 2.0f}, {4.0f, 50.0f, 0.0f}},
    };
    // All three pairs span the same rectangle, so one table of answers serves them; the heights 9,
    // -3 and 50 must make no difference.
    for (const auto& [first, second] : markers) {
        Place(first, second);
        for (const Case& c : cases) {
            EXPECT_EQ(area.IsIntersect(c.point, c.radius), c.inside)
                << "point (" << c.point.x << ", " << c.point.y << ") radius " << c.radius << " markers z "
                << first.z << "/" << second.z;
        }
    }
}

TEST_F(Area, DegenerateAreaHoldsNothing) {
    // Both markers have x = 1, so there is no width, and the strict test fails at x = 1 although z
    // = 2 lies between 0 and 5.
    Place({1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 5.0f});
    EXPECT_FALSE(area.IsIntersect({1.0f, 2.0f}, 0.0f));
}

TEST_F(Area, ToCircleUsesTheLongerSide) {
    Place({4.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f});
    // The sides are 4 and 2, so the radius is half of 4. The circle does not reach the corners,
    // which are about 2.24 from the centre.
    const auto [centre, radius] = area.ToCircle();
    EXPECT_EQ(centre, glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(radius, 2.0f);
}

TEST_F(Area, FollowsMovingMarkers) {
    Place({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f});
    EXPECT_FALSE(area.IsIntersect({10.5f, 0.5f}, 0.0f));
    // Only the markers move and Place is not called again, so a rectangle remembered from the
    // first query would give the wrong answer.
    a->transform().SetPosition({10.0f, 0.0f, 0.0f});
    b->transform().SetPosition({11.0f, 0.0f, 1.0f});
    EXPECT_TRUE(area.IsIntersect({10.5f, 0.5f}, 0.0f));
}

}  // namespace
