#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Fwd.hpp"

namespace Halden {

// A per-scene engine service (the physics world, the UI's canvas list...):
// made on first use, destroyed after the scene's objects.
class SceneService {
public:
    virtual ~SceneService() = default;
};

// The loaded scene: owns its root objects, runs behaviour life-cycle callbacks
// and destroys objects at once or at the end of the frame.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object; awake behaviours get OnDestroy.
    ~Scene();

    const std::string& name() const { return name_; }

    // The scene global look-ups (Find, the pool, spawning) work in.
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Takes a detached object (a template copy) into the scene under `parent`,
    // keeping its local placement.
    SceneObject* Adopt(std::unique_ptr<SceneObject> object, Transform* parent = nullptr);
    // Takes the detached roots of a loaded scene in order and only then wakes
    // them, so that every Awake sees the whole scene.
    void AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots);
    // Copies a template (in this scene or detached) under `parent`, keeping the
    // template's local placement relative to the new parent.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

    // Destruction at the end of the frame (FlushDestroyed) ...
    void Destroy(SceneObject* object);
    // ... or at once.
    void DestroyImmediate(SceneObject* object);
    void FlushDestroyed();

    // First object with this name in hierarchy order, active or not.
    SceneObject* Find(std::string_view name) const;
    // Object at a slash-separated path from a root ("Game/Crop_Parent").
    SceneObject* FindByPath(std::string_view path) const;

    // Objects of this scene deactivated themselves (SetActive(false)) so far:
    // a pool that keeps its own list of hidden copies can tell when something
    // else may have hidden one.
    std::uint64_t deactivations() const { return deactivations_; }

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(std::size_t index) const { return roots_[index].get(); }

    // Life-cycle plumbing, called by SceneObject and the frame loop.
    void OnComponentAdded(Component* component);
    // A behaviour taken off its object gets OnDisable and OnDestroy and leaves the frame loop.
    void OnComponentRemoved(Component* component);
    void OnActiveChanged(SceneObject* object);
    // Runs Start on behaviours that have not started yet.
    void RunPendingStarts();

    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (slot == nullptr) {
            slot = std::make_unique<T>(*this);
        }
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it != services_.end() ? static_cast<T*>(it->second.get()) : nullptr;
    }

    // Behaviours that are awake, in the order they woke; entries of destroyed
    // behaviours are nulled and compacted between frames.
    std::vector<Behaviour*>& behaviours() { return behaviours_; }
    // The frame loop's per-frame callbacks.
    enum class Callback { Update, FixedUpdate, LateUpdate };
    // The awake behaviours whose type has its own `callback`, in the order
    // they woke, kept like behaviours(): a big scene is mostly renderers and
    // colliders, and the frame loop need not visit them.
    std::vector<Behaviour*>& behavioursWith(Callback callback) {
        return callbackLists_[static_cast<std::size_t>(callback)];
    }

private:
    friend class Transform;
    void DestroyNow(SceneObject* object);
    void WakeSubtree(SceneObject* object);
    void Wake(Behaviour* behaviour);
    // In and out of the per-callback and start lists: a behaviour whose
    // object is inactive takes no part in the frame, so the frame loop need
    // not look at it (a pool holds thousands of hidden copies).
    void List(Behaviour* behaviour);
    void Unlist(Behaviour* behaviour);
    void Forget(Behaviour* behaviour);
    void ForgetSubtree(SceneObject* object);
    void CompactPendingStarts();

    std::string name_;
    // Declared before the objects so that it is destroyed after them.
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> callbackLists_[3];
    // Awake behaviours that have not started yet, in the order they woke.
    std::vector<Behaviour*> pendingStarts_;
    bool hasDeadBehaviours_ = false;
    bool hasUnlisted_ = false;
    bool hasDonePendingStarts_ = false;
    bool tearingDown_ = false;
    std::uint64_t deactivations_ = 0;
};

}  // namespace Halden
