/*
 * Answers overlap and circle queries for a ground rectangle held as two marker transforms. Both
 * queries go through SortedMinMax, which reads the markers again on each call and caches nothing.
 * In the resulting vectors, y stands for world z.
 */
#include "game/records/RectArea.hpp"

#include <algorithm>
#include <cmath>

#include "game/records/MathUtility.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma::GeneralClasses {

std::pair<glm::vec2, glm::vec2> RectArea::SortedMinMax() const {
    Halden::Check(min != nullptr && max != nullptr, "RectArea: both corner markers must be set");
    return MathUtility::SortMinMax(MathUtility::NewVector2(min->position(), MathUtility::TwoAxises::XZ),
                                   MathUtility::NewVector2(max->position(), MathUtility::TwoAxises::XZ));
}

bool RectArea::IsIntersect(glm::vec2 pos, float posRadius) const {
    const auto [lower, upper] = SortedMinMax();
    return MathUtility::IsIntersect(pos, lower, upper, posRadius);
}

std::pair<glm::vec2, float> RectArea::ToCircle() const {
    const auto [lower, upper] = SortedMinMax();
    // Corners (0, 0) and (4, 10) give centre (2, 5) and radius max(5, 2) = 5.
    const glm::vec2 centre = (lower + upper) * 0.5f;
    const float radius = std::max(std::abs(upper.y - lower.y) * 0.5f, std::abs(upper.x - lower.x) * 0.5f);
    return {centre, radius};
}

void RectArea::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<RectArea>("RectArea")
        .Required("min", &RectArea::min)
        .Required("max", &RectArea::max);
}

}  // namespace Ploma::GeneralClasses
