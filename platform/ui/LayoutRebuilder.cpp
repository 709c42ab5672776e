/*
 * Finds where a layout pass has to start and runs it to the end within the call. A changed rect
 * climbs through the groups holding it to the outermost one, and a single walk down from there
 * places everything below. No state is kept between calls.
 */
#include "platform/ui/LayoutRebuilder.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Halden {
namespace {

// An inactive object cuts off its whole subtree. Children are visited even where this object has
// no group, so groups nested under plain containers are reached too.
void RebuildSubtree(SceneObject& object) {
    if (!object.activeSelf()) {
        return;
    }
    if (auto* group = object.GetComponent<LayoutGroup>()) {
        group->SetLayout();
    }
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        RebuildSubtree(*t.GetChild(i)->sceneObject());
    }
}

LayoutGroup* ActiveGroup(const SceneObject& object) {
    auto* group = object.GetComponent<LayoutGroup>();
    return group != nullptr && group->isActiveAndEnabled() ? group : nullptr;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (SceneObject* object = rect.sceneObject(); object != nullptr && object->activeInHierarchy()) {
        RebuildSubtree(*object);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    SceneObject* object = rect.sceneObject();
    if (object == nullptr) {
        return;
    }
    // Up through the groups that hold each other; the outermost one decides.
    RectTransform* root = ActiveGroup(*object) != nullptr ? &rect : nullptr;
    // The climb stops at the first parent without a rect or an active group, so groups beyond such
    // a gap are left alone.
    for (Transform* t = object->transform().parent(); t != nullptr; t = t->parent()) {
        SceneObject* up = t->sceneObject();
        RectTransform* upRect = up->GetComponent<RectTransform>();
        if (upRect == nullptr || ActiveGroup(*up) == nullptr) {
            break;
        }
        root = upRect;
    }
    if (root != nullptr) {
        ForceRebuildLayoutImmediate(*root);
    }
}

}  // namespace Halden
