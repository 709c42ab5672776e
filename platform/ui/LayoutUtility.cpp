/*
 * Tells a controlling group how large a child wants to be, from the first source that applies.
 */
#include "platform/ui/LayoutUtility.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Halden {

glm::vec2 LayoutUtility::GetPreferredSize(const RectTransform& rect) {
    const SceneObject* object = rect.sceneObject();
    if (object != nullptr) {
        // The group is asked before the label, so an object carrying both is sized by the group's
        // children.
        if (auto* group = object->GetComponent<LayoutGroup>(); group != nullptr && group->enabled()) {
            return group->preferredSize();
        }
        if (auto* text = object->GetComponent<Text>(); text != nullptr && text->enabled()) {
            return {text->preferredWidth(), text->preferredHeight()};
        }
    }
    return rect.rect().size;
}

}  // namespace Halden
