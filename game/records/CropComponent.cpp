/*
 * Supplies a crop's ground position, its reset for reuse and its registration, where the crop kind
 * is required.
 */
#include "game/records/CropComponent.hpp"

#include "framework/ecs/Entity.hpp"
#include "game/records/CropData.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

glm::vec2 CropComponent::Pos() const {
    const glm::vec3 p = owner()->transform->position();
    return {p.x, p.z};
}

// Leaves gridCell and isInGrid untouched: they belong to the grid, and clearing them here could
// contradict where it has the crop filed.
void CropComponent::ResetRuntimeData() {
    sowedPoint = nullptr;
    isActive = true;
    isCroppable = false;
}

void CropComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropComponent, Orvane::IComponent>("CropComponent")
        .Required("cropData", &CropComponent::cropData);
}

}  // namespace Ploma
