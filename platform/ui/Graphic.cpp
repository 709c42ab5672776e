/*
 * Answers where a graphic sits, how opaque it is and whether a pointer hits it. Each call looks up
 * the components around it afresh, so moved or regrouped objects need no notification.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Halden {

RectTransform* Graphic::rectTransform() const {
    return sceneObject() != nullptr ? sceneObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
    return sceneObject() != nullptr ? sceneObject()->GetComponentInParent<Canvas>() : nullptr;
}

float Graphic::effectiveAlpha() const {
    if (sceneObject() == nullptr) {
        return color.w;
    }
    return color.w * CanvasGroup::Resolve(*sceneObject()).alpha;
}

bool Graphic::Raycast(glm::vec2 screenPosition) const {
    if (!raycastTarget || !isActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return false;
    }
    // A RectTransform was found, so sceneObject() cannot be null here.
    const CanvasGroup::State groups = CanvasGroup::Resolve(*sceneObject());
    // The alphas multiply, so an opaque graphic under a group at 0 lets hits through.
    if (!groups.blocksRaycasts || color.w * groups.alpha <= 0.0f) {
        return false;
    }
    return rect->screenRect().Contains(screenPosition);
}

}  // namespace Halden
