/*
 * Supplies the numbers the camera rig is steered by: a cleared glide, the framing rule and the
 * ground point to follow. The rule is rebuilt on every call of framing(), since the HUD element's
 * rect and the screen height can change between frames, and FramedPosition builds on it.
 */
#include "game/vehicles/CameraComponent.hpp"

#include <algorithm>

#include "platform/base/Screen.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Ploma {

// Clears the glide alone; the target and the remembered framed size are left as they are.
void CameraComponent::ResetRuntimeData() {
    isChangingTarget = false;
    transitionTime = 0.0f;
    currentTransitionDuration = defaultTransitionDuration;
}

CameraFraming CameraComponent::framing() const {
    // Positional initialisation: the order must match the field order in CameraFraming.
    CameraFraming rule{framedAreaMin,  framedAreaMax,   framedColumns,   framedLimitMin,
                       framedLimitMax, framedScreenMin, framedScreenMax, tallScreenPitch};
    if (framedBelow != nullptr && Halden::Screen::height > 0) {
        // An element whose bottom is at pixel 1600 of 2000 lowers a top of 1.0 to 0.8. The clamp
        // cannot raise the authored top or push it under the window's bottom.
        const float below = framedBelow->screenRect().min().y / static_cast<float>(Halden::Screen::height);
        rule.screenMax.y = std::clamp(below, rule.screenMin.y, rule.screenMax.y);
    }
    return rule;
}

glm::vec3 CameraComponent::FramedPosition() const {
    // The target must be set by now.
    const glm::vec3 p = target->position();
    const CameraFraming rule = framing();
    if (!rule.enabled()) {
        return p;
    }
    // The area is two-dimensional, so its y is the world's z.
    const glm::vec2 centre = rule.AreaAround({p.x, p.z}).centre();
    return {centre.x, p.y, centre.y};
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
        .Field("framedColumns", &CameraComponent::framedColumns)
        .Field("framedLimitMin", &CameraComponent::framedLimitMin)
        .Field("framedLimitMax", &CameraComponent::framedLimitMax);
}

}  // namespace Ploma
