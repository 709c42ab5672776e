/*
 * Projects the cutter's pivot onto the ground plane, resets its run state and registers its
 * authored fields.
 */
#include "game/records/CropperComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

glm::vec2 CropperComponent::Pos() const {
    // World z lands in the result's y: a pivot at (4, 2, 7) gives (4, 7). The pivot is not
    // checked, so it must be set.
    const glm::vec3 p = pivot->position();
    return {p.x, p.z};
}

void CropperComponent::ResetRuntimeData() {
    isCropping = false;
    currentWidth = 1.0f;
}

void CropperComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropperComponent, Orvane::IComponent>("CropperComponent")
        .Field("rectArea", &CropperComponent::rectArea)
        .Required("pivot", &CropperComponent::pivot)
        .Required("widthParent", &CropperComponent::widthParent);
}

}  // namespace Ploma
