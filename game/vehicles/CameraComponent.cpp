#include "game/vehicles/CameraComponent.hpp"

#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void CameraComponent::ResetRuntimeData() {
    isChangingTarget = false;
    transitionTime = 0.0f;
    currentTransitionDuration = defaultTransitionDuration;
}

CameraFraming CameraComponent::framing() const {
    return CameraFraming{framedAreaMin, framedAreaMax, framedScreenMin, framedScreenMax, tallScreenPitch};
}

void CameraComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CameraComponent, Orvane::IComponent>("CameraComponent")
        .Field("offset", &CameraComponent::offset)
        .Field("defaultTransitionDuration", &CameraComponent::defaultTransitionDuration)
        .Field("framedAreaMin", &CameraComponent::framedAreaMin)
        .Field("framedAreaMax", &CameraComponent::framedAreaMax)
        .Field("framedScreenMin", &CameraComponent::framedScreenMin)
        .Field("framedScreenMax", &CameraComponent::framedScreenMax)
        .Field("tallScreenPitch", &CameraComponent::tallScreenPitch);
}

}  // namespace Ploma
