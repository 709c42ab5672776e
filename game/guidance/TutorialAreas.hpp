#pragma once
#include <glm/vec3.hpp>

#include "framework/ecs/Fwd.hpp"

namespace Ploma::GeneralClasses {
struct RectArea;
}  // namespace Ploma::GeneralClasses

namespace Ploma::TutorialAreas {

// Whether the entity's ground point lies strictly inside the area.
bool IsInside(const Orvane::Entity& entity, const GeneralClasses::RectArea& area);
// Where a step points at an area: the parent of its Min marker.
glm::vec3 MarkerPosition(const GeneralClasses::RectArea& area);

}  // namespace Ploma::TutorialAreas
