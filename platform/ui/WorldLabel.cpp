#include "platform/ui/WorldLabel.hpp"

#include <cmath>

#include <glm/common.hpp>

#include "platform/render/Camera.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Halden {

void WorldLabel::LateUpdate(float deltaTime) {
    (void)deltaTime;
    Follow();
}

void WorldLabel::Follow() {
    onScreen_ = false;
    RectTransform* rect = sceneObject() != nullptr ? sceneObject()->GetComponent<RectTransform>() : nullptr;
    const Camera* camera = Camera::main();
    if (rect == nullptr || target == nullptr || camera == nullptr) {
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(target->position() + worldOffset);
    if (screen.z <= 0.0f) {
        return;
    }
    // The screen point in the parent's layout units: undo the parent's drawing map.
    UiPlacement parent;
    if (const RectTransform* up = rect->parentRect()) {
        parent = up->placement();
    }
    glm::vec2 scale = parent.scale;
    for (int i = 0; i < 2; ++i) {
        if (std::abs(scale[i]) < 1e-6f) {
            scale[i] = 1e-6f;  // a parent scaled to nothing: anywhere will do
        }
    }
    const glm::vec2 point = (glm::vec2(screen) - parent.offset) / scale + screenOffset;
    // Where the pivot sits with a zero anchoredPosition (see RectTransform::placement).
    const Rect& p = parent.layout;
    const glm::vec2 lo = p.position + rect->anchorMin * p.size;
    const glm::vec2 hi = p.position + rect->anchorMax * p.size;
    rect->anchoredPosition = point - glm::mix(lo, hi, rect->pivot);
    onScreen_ = true;
}

}  // namespace Halden
