#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

#include "platform/scene/SceneObject.hpp"

namespace Halden {

CanvasGroup::State CanvasGroup::Resolve(const SceneObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const SceneObject& o = *t->sceneObject();
        bool stop = false;
        for (const auto& c : o.components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (group == nullptr || !group->enabled()) {
                continue;
            }
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return state;
}

}  // namespace Halden
