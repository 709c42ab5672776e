/*
 * Keeps a tree of scene objects consistent as components, children and active flags change, and
 * deep-copies subtrees. Component and active changes on an object inside a scene are also reported
 * to that scene; detached objects take the same calls without it. The active state is cached and
 * recomputed on demand, while structure versions go up at once through the whole subtree. Copying
 * takes two passes: one builds the objects and a source-to-copy map, the other rewires component
 * references.
 */
#include "platform/scene/SceneObject.hpp"

#include <algorithm>

#include "platform/base/Check.hpp"
#include "platform/reflect/CloneMap.hpp"
#include "platform/scene/Scene.hpp"

namespace Halden {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, so that no child outlives the transform it hangs from.
    transform_.children_.clear();
    // Left to member destruction the order would be reversed: components_ is declared after
    // transform_, so it would go before the children.
    components_.clear();
}

void SceneObject::RefreshActive() const {
    const Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->sceneObject()->activeInHierarchy());
    activeDirty_ = false;
}

// Marks this object without testing its own flag, then skips children already stale, whose
// descendants must be stale too. RefreshActive keeps that rule by asking the parent first, so an
// object turns fresh only under a fresh parent.
void SceneObject::HierarchyChanged() {
    activeDirty_ = true;
    for (auto& child : transform_.children_) {
        if (!child->activeDirty_) {
            child->HierarchyChanged();
        }
    }
}

// Unlike the stale flags this cannot stop early: it is a counter, and every descendant's kept
// look-ups depend on seeing it change.
void SceneObject::StructureChanged() {
    ++structureVersion_;
    for (auto& child : transform_.children_) {
        child->StructureChanged();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Must come before the scene is told, so that an activeInHierarchy() read during that call is
    // recomputed. The scene is told even if a parent is inactive and the effective state stays the
    // same.
    HierarchyChanged();
    if (scene_ != nullptr) {
        scene_->OnActiveChanged(this);
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Check(component != nullptr, "SceneObject::AddComponent: null component");
    Check(component->sceneObject_ == nullptr,
          "SceneObject::AddComponent: component already belongs to an object");
    component->sceneObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    StructureChanged();
    if (scene_ != nullptr) {
        scene_->OnComponentAdded(raw);
    }
    return raw;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    Check(child != nullptr, "SceneObject::AddChild: null object");
    Check(child->transform().parent() == nullptr && child->scene() == nullptr,
          "SceneObject::AddChild: the child is not detached");
    if (scene_ != nullptr) {
        return scene_->Adopt(std::move(child), &transform_);
    }
    SceneObject* raw = child.get();
    raw->transform_.parent_ = &transform_;
    transform_.children_.push_back(std::move(child));
    raw->transform_.ParentChanged();
    return raw;
}

void SceneObject::RemoveComponent(Component* component) {
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    Check(it != components_.end(), "SceneObject::RemoveComponent: component is not on this object");
    // The scene hears of the removal while the component is still alive and attached.
    if (scene_ != nullptr) {
        scene_->OnComponentRemoved(component);
    }
    // Callbacks may have added components, so look it up again.
    it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == component; });
    // The callback may also have removed the component itself, in which case nothing is left to
    // erase.
    if (it != components_.end()) {
        components_.erase(it);
        StructureChanged();
    }
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : transform_.children_) {
        child->SetSceneRecursive(scene);
    }
}

std::unique_ptr<SceneObject> SceneObject::CopyTree(const SceneObject& source, CloneMap& map,
                                                   std::vector<Component*>& copies) {
    auto copy = std::make_unique<SceneObject>(source.name());
    copy->SetActive(source.activeSelf());
    const Transform& from = source.transform();
    Transform& to = copy->transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    map.Add(&source, copy.get());
    map.Add(&from, &to);
    for (auto& component : source.components()) {
        Component* c = copy->AddComponent(component->Clone());
        map.Add(component.get(), c);
        c->RegisterCopies(*component, map);
        copies.push_back(c);
    }
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        auto child = CopyTree(*from.GetChild(i)->sceneObject(), map, copies);
        child->transform().parent_ = &to;
        child->transform().ParentChanged();
        to.children_.push_back(std::move(child));
    }
    return copy;
}

std::unique_ptr<SceneObject> CopySubtree(const SceneObject& source, CloneMap& map) {
    std::vector<Component*> copies;
    auto copy = SceneObject::CopyTree(source, map, copies);
    // Waits for the whole tree, since a component on the first child may refer to the second,
    // which is not in the map when the first is copied.
    for (Component* c : copies) {
        c->RemapReferences(map);
    }
    return copy;
}

}  // namespace Halden
