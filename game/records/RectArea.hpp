#pragma once
#include <utility>

#include <glm/vec2.hpp>

#include "platform/scene/Fwd.hpp"

namespace Ploma::GeneralClasses {

// An axis-aligned rectangle on the ground plane spanned by two marker
// objects. The markers may be in either order, and every question reads their
// current world positions, so an area under a moving vehicle moves with it
// (and its extent changes when the vehicle turns). Heights are ignored.
struct RectArea {
    Halden::Transform* Min() const { return min; }
    Halden::Transform* Max() const { return max; }

    // The markers' (x, z), sorted into (lower, upper).
    std::pair<glm::vec2, glm::vec2> SortedMinMax() const;
    // Whether the ground point pos, widened to a square of half-side
    // posRadius, lies strictly inside; a point on an edge is outside.
    bool IsIntersect(glm::vec2 pos, float posRadius) const;
    // Centre and half of the longer side: the circle whose diameter is the
    // longer side (it does not reach the corners).
    std::pair<glm::vec2, float> ToCircle() const;

    static void RegisterType();

    // Authored; both must be set.
    Halden::Transform* min = nullptr;
    Halden::Transform* max = nullptr;
};

}  // namespace Ploma::GeneralClasses
