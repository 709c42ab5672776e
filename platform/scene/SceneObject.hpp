#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

namespace Halden {

// A node of the scene: a name, an active flag, a transform and components.
// Objects are owned by their parent (roots by their scene); a template that
// lives outside any scene is owned by whoever made it.
class SceneObject {
public:
    explicit SceneObject(std::string name = "SceneObject");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Kept until this object or one above it is switched or moved elsewhere.
    bool activeInHierarchy() const {
        if (activeDirty_) {
            RefreshActive();
        }
        return activeInHierarchy_;
    }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // True once destruction was requested (it happens at the end of the frame).
    bool isDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Takes a detached object as the last child, keeping its local placement;
    // works on detached objects too (loaders build trees outside any scene).
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    void RemoveComponent(Component* component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Goes up whenever a component is added to or taken off this object or one
    // above it, or the object or one above it moves to another parent, so a
    // look-up up the chain (the body a collider moves with) can be kept.
    std::uint64_t structureVersion() const { return structureVersion_; }

private:
    friend class Transform;
    friend class Scene;
    friend std::unique_ptr<SceneObject> CopySubtree(const SceneObject&, CloneMap&);

    void SetSceneRecursive(Scene* scene);
    void RefreshActive() const;
    // As with placement, a stale object's descendants are stale too.
    void HierarchyChanged();
    void StructureChanged();
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& source, CloneMap& map,
                                                 std::vector<Component*>& copies);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::uint64_t structureVersion_ = 0;
    mutable bool activeInHierarchy_ = true;
    mutable bool activeDirty_ = true;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (auto* t = GetComponent<T>()) {
        return t;
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        if (auto* t = transform_.GetChild(i)->sceneObject()->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return;
    }
    GetComponents<T>(out);
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        transform_.GetChild(i)->sceneObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (auto* c = t->sceneObject()->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

// Deep copy of a subtree: objects, transforms and components, with references
// inside the subtree rewired to the copy. The copy belongs to no scene yet.
std::unique_ptr<SceneObject> CopySubtree(const SceneObject& source, CloneMap& map);

}  // namespace Halden
