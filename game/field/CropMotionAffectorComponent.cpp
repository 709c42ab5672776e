/*
 * Gives the ground position of a vehicle's squashing body and registers its pivot and radius.
 */
#include "game/field/CropMotionAffectorComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

glm::vec2 CropMotionAffectorComponent::Pos() const {
    // Measured at the pivot rather than at the owning entity. The pivot is registered as required
    // because it is dereferenced here without a check.
    const glm::vec3 p = pivot->position();
    return {p.x, p.z};
}

void CropMotionAffectorComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CropMotionAffectorComponent, Orvane::IComponent>("CropMotionAffectorComponent")
        .Required("pivot", &CropMotionAffectorComponent::pivot)
        .Field("radius", &CropMotionAffectorComponent::radius);
}

}  // namespace Ploma
