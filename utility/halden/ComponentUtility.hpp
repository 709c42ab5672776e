#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/scene/Fwd.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Kitrell::HaldenUti {

// Scene-object helpers shared by the game's systems.
class ComponentUtility {
public:
    // Requests destruction of every direct child, last to first; they go at
    // the end of the frame and are still there until then.
    static void DestroyChildren(Halden::Transform* parent);
    // The same walk, destroying each child at once.
    static void DestroyImmediateChildren(Halden::Transform* parent);

    // First object of the current scene with this name, active or not.
    static Halden::SceneObject* Find(std::string_view name);
    // The root's direct children in order, then each child's descendants.
    static Halden::Transform* FindDescendant(Halden::Transform* root, std::string_view name);
    static bool TryFindDescendant(Halden::Transform* root, std::string_view name, Halden::Transform*& found);

    // On the object itself, else in its parents, else in its children.
    template <class T>
    static T* GetComponentInFamily(const Halden::SceneObject* object) {
        if (auto* t = object->GetComponent<T>()) {
            return t;
        }
        if (auto* t = object->GetComponentInParent<T>()) {
            return t;
        }
        return object->GetComponentInChildren<T>(true);
    }
    template <class T>
    static T* GetComponentInFamily(const Halden::Component* component) {
        return GetComponentInFamily<T>(component->sceneObject());
    }
    template <class T>
    static bool TryGetComponentInFamily(const Halden::SceneObject* object, T*& found) {
        found = GetComponentInFamily<T>(object);
        return found != nullptr;
    }
    template <class T>
    static bool TryGetComponentInFamily(const Halden::Component* component, T*& found) {
        return TryGetComponentInFamily<T>(component->sceneObject(), found);
    }
    template <class T>
    static bool TryGetComponentInChildren(const Halden::SceneObject* object, T*& found) {
        found = object->GetComponentInChildren<T>(true);
        return found != nullptr;
    }
    template <class T>
    static bool TryGetComponentInChildren(const Halden::Component* component, T*& found) {
        return TryGetComponentInChildren<T>(component->sceneObject(), found);
    }
    // Those on the object, then those in its parents, then in its children, each once.
    template <class T>
    static std::vector<T*> GetComponentsInFamily(const Halden::SceneObject* object) {
        std::vector<T*> all;
        object->GetComponents<T>(all);
        for (auto* t = object->transform().parent(); t != nullptr; t = t->parent()) {
            t->sceneObject()->GetComponents<T>(all);
        }
        object->GetComponentsInChildren<T>(all, true);
        std::vector<T*> unique;
        for (T* c : all) {
            if (std::find(unique.begin(), unique.end(), c) == unique.end()) {
                unique.push_back(c);
            }
        }
        return unique;
    }
    template <class T>
    static std::vector<T*> GetComponentsInFamily(const Halden::Component* component) {
        return GetComponentsInFamily<T>(component->sceneObject());
    }

    // A copy of the template under the parent, or nothing when the template is missing.
    static bool TryInstantiate(Halden::Scene& context, const Halden::SceneObject* original,
                               Halden::Transform* parent, Halden::SceneObject*& copy);
};

}  // namespace Kitrell::HaldenUti
