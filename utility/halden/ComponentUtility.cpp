/*
 * Destroys the children of a transform, looks up scene objects by name and copies templates into a
 * scene. The destroy helpers act through each child's own scene, while Find uses the current one.
 * The Try variants write their out parameter on success and failure alike, so a miss leaves null
 * there and not an older value.
 */
#include "utility/halden/ComponentUtility.hpp"

#include "platform/base/Check.hpp"
#include "platform/scene/Scene.hpp"

namespace Kitrell::HaldenUti {

using Halden::Scene;
using Halden::SceneObject;
using Halden::Transform;

void ComponentUtility::DestroyChildren(Transform* parent) {
    Halden::Check(parent != nullptr, "DestroyChildren: no parent given");
    // The test runs before the decrement, so the unsigned index ends cleanly after 0.
    for (std::size_t i = parent->childCount(); i-- > 0;) {
        SceneObject* child = parent->GetChild(i)->sceneObject();
        Halden::Check(child->scene() != nullptr, "DestroyChildren: the parent is not in a scene");
        child->scene()->Destroy(child);
    }
}

void ComponentUtility::DestroyImmediateChildren(Transform* parent) {
    Halden::Check(parent != nullptr, "DestroyImmediateChildren: no parent given");
    for (std::size_t i = parent->childCount(); i-- > 0;) {
        // An OnDestroy may have taken later siblings with it.
        if (i >= parent->childCount()) {
            // With five children, if destroying index 4 also removes two siblings, the count is 2;
            // indices 3 and 2 are skipped and the walk resumes at 1.
            continue;
        }
        SceneObject* child = parent->GetChild(i)->sceneObject();
        Halden::Check(child->scene() != nullptr, "DestroyImmediateChildren: the parent is not in a scene");
        child->scene()->DestroyImmediate(child);
    }
}

SceneObject* ComponentUtility::Find(std::string_view name) {
    Scene* scene = Scene::Current();
    return scene != nullptr ? scene->Find(name) : nullptr;
}

// The root itself is not tested and must not be null. Past the direct children the search goes
// depth first: a match deep under the first child wins over a shallower one under the second.
Transform* ComponentUtility::FindDescendant(Transform* root, std::string_view name) {
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        if (root->GetChild(i)->sceneObject()->name() == name) {
            return root->GetChild(i);
        }
    }
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        if (Transform* t = FindDescendant(root->GetChild(i), name)) {
            return t;
        }
    }
    return nullptr;
}

bool ComponentUtility::TryFindDescendant(Transform* root, std::string_view name, Transform*& found) {
    found = FindDescendant(root, name);
    return found != nullptr;
}

bool ComponentUtility::TryInstantiate(Scene& context, const SceneObject* original, Transform* parent,
                                      SceneObject*& copy) {
    copy = original != nullptr ? context.Instantiate(*original, parent) : nullptr;
    return copy != nullptr;
}

}  // namespace Kitrell::HaldenUti
