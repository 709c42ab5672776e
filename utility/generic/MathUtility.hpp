#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Kitrell::GenericUti {

// Small maths helpers: interpolation, angles, lines and formatting.
class MathUtility {
public:
    // Which axes Distance measures over.
    enum class DistanceCalcMode : std::int32_t { XY = 0, XZ = 1, YZ = 2, XYZ = 3 };

    // An infinite line through two points.
    struct Line {
        Line(const glm::vec2& p1, const glm::vec2& p2) : p1(p1), p2(p2) {}
        glm::vec2 p1;
        glm::vec2 p2;
    };

    // Interpolation with the ratio clamped to [0, 1].
    static float Between(float min, float max, float ratio);
    static glm::vec3 Between(const glm::vec2& min, const glm::vec2& max, float ratio);  // z is 0
    static glm::vec3 Between(const glm::vec3& min, const glm::vec3& max, float ratio);

    // Where two infinite lines cross; none for parallel or coincident lines,
    // or when the crossing is not a finite point.
    static std::optional<glm::vec2> GetIntersection(const Line& lineA, const Line& lineB);

    // Angles in degrees, counter-clockwise from +X.
    static glm::vec2 ToVector2(float angle);
    static float ToAngle(const glm::vec2& vector);
    static float GetAngle(const glm::vec2& from, const glm::vec2& to);

    static glm::vec2 NewVector2(float value);
    static glm::vec3 NewVector3(float value);

    // The entries divided by their common factors (4, 6 gives 2, 3). A list
    // with a negative or zero entry comes back unchanged; an empty list
    // throws std::out_of_range.
    static std::vector<int> GetRatio(const std::vector<int>& list);

    // Whole seconds as "mm:ss" (125.7 gives "02:05"); minutes grow past two digits.
    static std::string SecondsToTimeString(float seconds);

    // Rule of three. Writes xCurrent = xTotal * yCurrent / yTotal.
    static void CrossOp(float xTotal, float yTotal, float yCurrent, float* xCurrent);
    // Writes xTotal = xCurrent * yTotal / yCurrent.
    static void CrossOp(float* xTotal, float xCurrent, float yTotal, float yCurrent);

    // Each component clamped to its bounds (below min gives min, else above max gives max).
    static glm::vec2 Clamp(const glm::vec2& value, float min, float max);
    static glm::vec2 Clamp(const glm::vec2& value, const glm::vec2& min, const glm::vec2& max);

    // Euclidean distance over the axes the mode names; 0 for an unknown mode.
    static float Distance(const glm::vec3& a, const glm::vec3& b, DistanceCalcMode mode);
};

}  // namespace Kitrell::GenericUti
