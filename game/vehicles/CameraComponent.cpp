#include "game/vehicles/CameraComponent.hpp"

#include <algorithm>

#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

void CameraComponent::ResetRuntimeData() {
    isChangingTarget = false;
    transitionTime = 0.0f;
    currentTransitionDuration = defaultTransitionDuration;
}

CameraFraming CameraComponent::framing() const {
    return CameraFraming{framedAreaMin, framedAreaMax, framedScreenMin, framedScreenMax, tallScreenPitch};
}

glm::vec3 CameraComponent::FramedTargetPosition() const {
    glm::vec3 p = target->position();
    if (!framing().enabled()) {
        return p;
    }
    // An area wider than its limits keeps its near edge in.
    const glm::vec2 low = framedLimitMin - framedAreaMin;
    const glm::vec2 high = framedLimitMax - framedAreaMax;
    p.x = std::max(std::min(p.x, high.x), low.x);
    p.z = std::max(std::min(p.z, high.y), low.y);
    return p;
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
        .Field("tallScreenPitch", &CameraComponent::tallScreenPitch)
        .Field("framedLimitMin", &CameraComponent::framedLimitMin)
        .Field("framedLimitMax", &CameraComponent::framedLimitMax);
}

}  // namespace Ploma
