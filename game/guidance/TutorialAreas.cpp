/*
 * Answers the two area questions the tutorial steps share: whether an entity stands inside, and
 * where the marker goes.
 */
#include "game/guidance/TutorialAreas.hpp"

#include <glm/vec2.hpp>

#include "framework/ecs/Entity.hpp"
#include "game/records/RectArea.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma::TutorialAreas {

bool IsInside(const Orvane::Entity& entity, const GeneralClasses::RectArea& area) {
    // Height is dropped and world z becomes the 2D y: an entity at (3, 7, 5) is tested as (3, 5).
    const glm::vec3 position = entity.transform->position();
    return area.IsIntersect(glm::vec2(position.x, position.z), 0.0f);
}

glm::vec3 MarkerPosition(const GeneralClasses::RectArea& area) {
    Halden::Check(area.min != nullptr && area.min->parent() != nullptr,
                  "Tutorial: the area's Min marker needs a parent to point at");
    return area.min->parent()->position();
}

}  // namespace Ploma::TutorialAreas
