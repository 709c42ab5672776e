/*
 * Checks the MathUtility helpers against results worked out by hand. The tests share no fixture
 * and no state, so they can run in any order. Exact comparison is used where inputs and results
 * are whole numbers or simple binary fractions; a tolerance appears where trigonometry or square
 * roots bring rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "utility/generic/MathUtility.hpp"

using Kitrell::GenericUti::MathUtility;
using Mode = MathUtility::DistanceCalcMode;

// A ratio outside 0..1 must act like the nearer end: -0.5 gives min and 1.5 gives max, not points
// beyond the segment.
TEST(MathUtility, BetweenClampsTheRatio) {
    const glm::vec3 min{0, 0, 0};
    const glm::vec3 max{4, 8, 0};
    EXPECT_EQ(MathUtility::Between(min, max, -0.5f), min);
    EXPECT_EQ(MathUtility::Between(min, max, 1.5f), max);
    EXPECT_EQ(MathUtility::Between(min, max, 0.25f), glm::vec3(1, 2, 0));
    EXPECT_EQ(MathUtility::Between(glm::vec3(1, 1, 1), glm::vec3(-1, 3, 5), 0.5f), glm::vec3(0, 2, 3));

    EXPECT_EQ(MathUtility::Between(2.0f, 6.0f, -1.0f), 2.0f);
    EXPECT_EQ(MathUtility::Between(2.0f, 6.0f, 2.0f), 6.0f);
    EXPECT_EQ(MathUtility::Between(2.0f, 6.0f, 0.75f), 5.0f);
    // The start may be larger than the end: 6 + (2 - 6) * 0.25 = 5.
    EXPECT_EQ(MathUtility::Between(6.0f, 2.0f, 0.25f), 5.0f);

    // The flat form lands on the ground plane's z = 0.
    EXPECT_EQ(MathUtility::Between(glm::vec2(0, 10), glm::vec2(4, 20), 0.5f), glm::vec3(2, 15, 0));
    EXPECT_EQ(MathUtility::Between(glm::vec2(0, 10), glm::vec2(4, 20), 3.0f), glm::vec3(4, 20, 0));
}

TEST(MathUtility, GetIntersectionOfCrossingAndParallelLines) {
    using Line = MathUtility::Line;
    const auto crossing = MathUtility::GetIntersection(Line({0, 0}, {2, 2}), Line({0, 2}, {2, 0}));
    // ASSERT leaves the test here when the result is empty, so the dereference below is not
    // reached.
    ASSERT_TRUE(crossing.has_value());
    EXPECT_EQ(*crossing, glm::vec2(1, 1));
    // The lines are infinite: the crossing may lie beyond both pairs of points.
    const auto beyond = MathUtility::GetIntersection(Line({0, 0}, {1, 0}), Line({5, 1}, {5, 2}));
    ASSERT_TRUE(beyond.has_value());
    EXPECT_EQ(*beyond, glm::vec2(5, 0));

    // Neither parallel lines nor, on the next line, two descriptions of the same line have a
    // single crossing point, so both give an empty result.
    EXPECT_FALSE(MathUtility::GetIntersection(Line({0, 0}, {1, 1}), Line({0, 1}, {1, 2})).has_value());
    EXPECT_FALSE(MathUtility::GetIntersection(Line({0, 0}, {1, 1}), Line({2, 2}, {3, 3})).has_value());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a plain test for a zero determinant would let this input
    // through; the result must still be empty.
    EXPECT_FALSE(MathUtility::GetIntersection(Line({nan, 0}, {1, 1}), Line({0, 1}, {1, 0})).has_value());
}

TEST(MathUtility, AnglesAreDegreesFromPlusX) {
    const glm::vec2 up = MathUtility::ToVector2(90.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_NEAR(MathUtility::ToAngle({-1, 0}), 180.0f, 1e-4f);
    // Angles below the x axis come out negative, and the length of the vector (2 here) does not
    // matter.
    EXPECT_NEAR(MathUtility::ToAngle({0, -2}), -90.0f, 1e-4f);
    // The angle is that of the step from the first point to the second: (2,2) - (1,1) = (1,1),
    // which is 45 degrees.
    EXPECT_NEAR(MathUtility::GetAngle({1, 1}, {2, 2}), 45.0f, 1e-4f);
    EXPECT_NEAR(MathUtility::ToAngle(MathUtility::ToVector2(135.0f)), 135.0f, 1e-4f);
}

TEST(MathUtility, GetRatioReducesByCommonFactors) {
    struct Case {
        std::vector<int> input;
        std::vector<int> expected;
    };
    // 12, 18, 30 share the factor 6, which is not itself an entry, and become 2, 3, 5. Lists
    // holding a zero or a negative number come back unchanged, even -2, 4 with its common factor
    // 2.
    const Case cases[] = {
        {{4, 6}, {2, 3}},       {{2, 4}, {1, 2}},  // the smallest entry is itself the common factor
        {{3, 6, 9}, {1, 2, 3}}, {{12, 18, 30}, {2, 3, 5}}, {{1, 5}, {1, 5}}, {{7}, {1}},
        {{0, 4}, {0, 4}},       {{-2, 4}, {-2, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtility::GetRatio(c.input), c.expected) << ::testing::PrintToString(c.input);
    }
    EXPECT_THROW(MathUtility::GetRatio({}), std::out_of_range);
}

// Fractions are cut off, not rounded: 125.7 becomes 125 = 2 * 60 + 5. Minutes do not roll over
// into hours, and a negative time carries its sign in both parts, so -65 splits into -1 and -5.
// The huge input at the end is held to 2147483647 = 35791394 * 60 + 7.
TEST(MathUtility, SecondsToTimeString) {
    struct Case {
        float seconds;
        const char* expected;
    };
    const Case cases[] = {
        {125.7f, "02:05"}, {0.0f, "00:00"},     {59.999f, "00:59"},
        {60.0f, "01:00"},  {3599.0f, "59:59"},  {6000.0f, "100:00"},
        {-5.5f, "00:-05"}, {-65.0f, "-01:-05"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtility::SecondsToTimeString(c.seconds), c.expected) << c.seconds;
    }
    // Beyond the range of whole numbers: clamped, not undefined.
    EXPECT_EQ(MathUtility::SecondsToTimeString(1e20f), "35791394:07");
}

TEST(MathUtility, CrossOpRuleOfThree) {
    float xCurrent = 0.0f;
    // Solves 200 / 10 = x / 4, so x = 200 * 4 / 10 = 80. The position of the pointer argument
    // picks the overload and so the unknown.
    MathUtility::CrossOp(200.0f, 10.0f, 4.0f, &xCurrent);
    EXPECT_EQ(xCurrent, 80.0f);
    float xTotal = 0.0f;
    MathUtility::CrossOp(&xTotal, 80.0f, 10.0f, 4.0f);
    EXPECT_EQ(xTotal, 200.0f);
}

TEST(MathUtility, ClampAndDistance) {
    EXPECT_EQ(MathUtility::Clamp(glm::vec2(-3, 7), 0.0f, 5.0f), glm::vec2(0, 5));
    // Bounds apply per component: x is held to -1..1 and y to 8..9, so (-3, 7) becomes (-1, 8).
    EXPECT_EQ(MathUtility::Clamp(glm::vec2(-3, 7), glm::vec2(-1, 8), glm::vec2(1, 9)), glm::vec2(-1, 8));
    EXPECT_EQ(MathUtility::NewVector2(2.5f), glm::vec2(2.5f, 2.5f));
    EXPECT_EQ(MathUtility::NewVector3(-1.0f), glm::vec3(-1, -1, -1));

    const glm::vec3 a{1, 2, 3};
    const glm::vec3 b{4, 6, 15};  // differences 3, 4, 12
    EXPECT_FLOAT_EQ(MathUtility::Distance(a, b, Mode::XY), 5.0f);
    // The mode picks which differences count: 3 * 3 + 12 * 12 = 153 here, 4 * 4 + 12 * 12 = 160
    // for YZ.
    EXPECT_FLOAT_EQ(MathUtility::Distance(a, b, Mode::XZ), std::sqrt(153.0f));
    EXPECT_FLOAT_EQ(MathUtility::Distance(a, b, Mode::YZ), std::sqrt(160.0f));
    EXPECT_FLOAT_EQ(MathUtility::Distance(a, b, Mode::XYZ), 13.0f);
    // A value that is none of the modes used above must yield 0.
    EXPECT_EQ(MathUtility::Distance(a, b, static_cast<Mode>(7)), 0.0f);
}
