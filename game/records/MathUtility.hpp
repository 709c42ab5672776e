#pragma once
#include <cstdint>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Ploma {

// The field's ground-plane geometry: the world's X/Z plane, heights ignored.
// Not the utility library's Kitrell::GenericUti::MathUtility.
class MathUtility {
public:
    enum class TwoAxises : std::int32_t { XY = 0, XZ = 1, YZ = 2 };

    // (x, z) for XZ, (y, z) for YZ, and (x, y) for XY or any other value.
    static glm::vec2 NewVector2(glm::vec3 value, TwoAxises twoAxises);
    // (lower corner, upper corner), per component.
    static std::pair<glm::vec2, glm::vec2> SortMinMax(glm::vec2 a, glm::vec2 b);
    // Whether the square of half-side posRadius around pos overlaps the open
    // rectangle [otherPosMin, otherPosMax]; the corners must be sorted. Strict
    // comparisons: touching an edge is no overlap.
    static bool IsIntersect(glm::vec2 pos, glm::vec2 otherPosMin, glm::vec2 otherPosMax, float posRadius);
};

}  // namespace Ploma
