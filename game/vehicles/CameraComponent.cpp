/*
 * Resets the camera rig's glide state and registers its authored offset and default duration.
 */
#include "game/vehicles/CameraComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

// The target is left as it is, so a reset ends a glide but keeps what is followed.
void CameraComponent::ResetRuntimeData() {
    isChangingTarget = false;
    transitionTime = 0.0f;
    currentTransitionDuration = defaultTransitionDuration;
}

void CameraComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CameraComponent, Orvane::IComponent>("CameraComponent")
        .Field("offset", &CameraComponent::offset)
        .Field("defaultTransitionDuration", &CameraComponent::defaultTransitionDuration);
}

}  // namespace Ploma
