/*
 * Flattens 3D points to two axes, orders two corners component by component, and tests a square
 * against a rectangle. Nothing is stored between calls, and IsIntersect relies on corners ordered
 * the way SortMinMax returns them.
 */
#include "game/records/MathUtility.hpp"

namespace Ploma {

glm::vec2 MathUtility::NewVector2(glm::vec3 value, TwoAxises twoAxises) {
    switch (twoAxises) {
        case TwoAxises::XZ:
            return {value.x, value.z};
        case TwoAxises::YZ:
            return {value.y, value.z};
        case TwoAxises::XY:
        default:
            return {value.x, value.y};
    }
}

std::pair<glm::vec2, glm::vec2> MathUtility::SortMinMax(glm::vec2 a, glm::vec2 b) {
    // The results may mix both inputs: (3, 1) and (0, 5) give lower (0, 1) and upper (3, 5).
    const glm::vec2 lower{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    const glm::vec2 upper{a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    return {lower, upper};
}

bool MathUtility::IsIntersect(glm::vec2 pos, glm::vec2 otherPosMin, glm::vec2 otherPosMax, float posRadius) {
    return otherPosMin.x < pos.x + posRadius && pos.x - posRadius < otherPosMax.x &&
           otherPosMin.y < pos.y + posRadius && pos.y - posRadius < otherPosMax.y;
}

}  // namespace Ploma
