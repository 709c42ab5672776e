/*
 * Runs the life of a scene's objects: takes them in, wakes their behaviours, keeps the lists the
 * frame loop walks, and destroys them. Objects enter through Adopt or AdoptRoots and reach Wake,
 * which files each behaviour with List; they leave through DestroyNow, which runs Forget over the
 * subtree before any memory goes. Leaving never shifts a list: a slot is nulled or its behaviour
 * unlisted, a flag is set, and FlushDestroyed or RunPendingStarts compacts later. Behaviours store
 * their own slot numbers, so whatever moves entries must rewrite those numbers too.
 */
#include "platform/scene/Scene.hpp"

#include <algorithm>

#include "platform/base/Check.hpp"
#include "platform/reflect/CloneMap.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {
Scene* currentScene = nullptr;

template <class F>
void ForEachInSubtree(SceneObject* object, F&& f) {
    f(object);
    Transform& t = object->transform();
    // Index loop: a callback may add children.
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        ForEachInSubtree(t.GetChild(i)->sceneObject(), f);
    }
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // From here on OnActiveChanged and OnComponentAdded return early, so an OnDestroy that
    // switches objects or adds components wakes nothing through them.
    tearingDown_ = true;
    // Last to first: each root is then found at once, so a big scene tears down in linear time.
    while (!roots_.empty()) {
        DestroyNow(roots_.back().get());
    }
    if (currentScene == this) {
        currentScene = nullptr;
    }
}

Scene* Scene::Current() {
    return currentScene;
}
void Scene::SetCurrent(Scene* scene) {
    currentScene = scene;
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

// Links the object to its parent and scene before waking it, so that its Awake already sees both.
// An inactive object is stored without waking; OnActiveChanged does that later.
SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> object, Transform* parent) {
    Check(object != nullptr, "Scene::Adopt: null object");
    Check(object->transform().parent() == nullptr, "Scene::Adopt: object already has a parent");
    Check(parent == nullptr || parent->sceneObject()->scene() == this,
          "Scene::Adopt: parent belongs to another scene");
    SceneObject* raw = object.get();
    if (parent != nullptr) {
        raw->transform().parent_ = parent;
        parent->children_.push_back(std::move(object));
        raw->transform().ParentChanged();
    } else {
        roots_.push_back(std::move(object));
    }
    raw->SetSceneRecursive(this);
    if (raw->activeInHierarchy()) {
        WakeSubtree(raw);
    }
    return raw;
}

void Scene::AdoptRoots(std::vector<std::unique_ptr<SceneObject>> roots) {
    // Raw pointers kept for the second pass: the owners move into roots_, and an Awake may add or
    // remove roots while that pass runs.
    std::vector<SceneObject*> added;
    for (auto& object : roots) {
        Check(object != nullptr, "Scene::AdoptRoots: null object");
        Check(object->transform().parent() == nullptr, "Scene::AdoptRoots: object already has a parent");
        added.push_back(object.get());
        object->SetSceneRecursive(this);
        roots_.push_back(std::move(object));
    }
    for (SceneObject* object : added) {
        // An earlier Awake may have destroyed a later root.
        const bool alive =
            std::any_of(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
        if (alive && object->activeInHierarchy()) {
            WakeSubtree(object);
        }
    }
}

SceneObject* Scene::Instantiate(const SceneObject& original, Transform* parent) {
    CloneMap map;
    return Adopt(CopySubtree(original, map), parent);
}

void Scene::Destroy(SceneObject* object) {
    if (object == nullptr || object->destroyPending_) {
        return;
    }
    Check(object->scene() == this, "Scene::Destroy: object belongs to another scene");
    object->destroyPending_ = true;
    pendingDestroy_.push_back(object);
}

void Scene::DestroyImmediate(SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    Check(object->scene() == this, "Scene::DestroyImmediate: object belongs to another scene");
    DestroyNow(object);
}

void Scene::FlushDestroyed() {
    // OnDestroy callbacks may queue more destruction; those go in this flush too.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        SceneObject* object = pendingDestroy_[i];
        if (object != nullptr) {
            DestroyNow(object);
        }
    }
    pendingDestroy_.clear();
    if (hasDeadBehaviours_) {
        // Erasing closes the gaps in order, so the stored indices must be rewritten: with slots A,
        // null, C, C moves from 2 to 1, and a later Forget of C would otherwise write past the
        // end.
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i) {
            behaviours_[i]->sceneIndex_ = static_cast<int>(i);
        }
    }
    if (hasDeadBehaviours_ || hasUnlisted_) {
        for (std::size_t k = 0; k < std::size(callbackLists_); ++k) {
            std::vector<Behaviour*>& list = callbackLists_[k];
            std::erase_if(list, [k](Behaviour* b) {
                if (b != nullptr && !b->listed_) {
                    // The behaviour is alive but hidden; -1 tells List to give it a new slot when
                    // it is shown again.
                    b->callbackIndex_[k] = -1;
                    return true;
                }
                return b == nullptr;
            });
            for (std::size_t i = 0; i < list.size(); ++i) {
                list[i]->callbackIndex_[k] = static_cast<int>(i);
            }
        }
        CompactPendingStarts();
        hasDeadBehaviours_ = false;
        hasUnlisted_ = false;
    }
}

void Scene::CompactPendingStarts() {
    std::erase_if(pendingStarts_, [](Behaviour* b) {
        if (b != nullptr && !b->listed_) {
            b->startIndex_ = -1;
            return true;
        }
        return b == nullptr;
    });
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        pendingStarts_[i]->startIndex_ = static_cast<int>(i);
    }
    hasDonePendingStarts_ = false;
}

void Scene::DestroyNow(SceneObject* object) {
    // Callbacks run first, while the subtree is still linked and whole. The container is searched
    // only afterwards, since those callbacks may have changed the siblings.
    ForgetSubtree(object);
    Transform* parent = object->transform().parent();
    auto& container = parent != nullptr ? parent->children_ : roots_;
    auto rit = std::find_if(container.rbegin(), container.rend(), [&](auto& p) { return p.get() == object; });
    Check(rit != container.rend(), "Scene: destroyed object missing from its parent");
    // Turns the reverse hit into a forward iterator: for the last of three, rit is rbegin() and
    // next(rit).base() is begin() + 2, that same element.
    auto it = std::next(rit).base();
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    container.erase(it);
    doomed.reset();
}

void Scene::ForgetSubtree(SceneObject* object) {
    ForEachInSubtree(object, [&](SceneObject* o) {
        for (auto& c : o->components()) {
            auto* b = c->AsBehaviour();
            if (b != nullptr) {
                Forget(b);
            }
        }
        // Pending requests for objects that go now must not dangle.
        for (auto& pending : pendingDestroy_) {
            if (pending == o) {
                // Nulled, not erased: FlushDestroyed may be walking this list by index.
                pending = nullptr;
            }
        }
    });
}

void Scene::Forget(Behaviour* b) {
    if (!b->awoken_) {
        return;
    }
    if (b->enabledCallbackState_) {
        // Cleared before the call, so that an OnDisable that deactivates its own object is not run
        // a second time.
        b->enabledCallbackState_ = false;
        b->OnDisable();
    }
    b->OnDestroy();
    // While the behaviour is still whole: its routines may refer to it.
    b->StopAllRoutines();
    if (b->sceneIndex_ >= 0) {
        // Nulled in place, because a loop may be in the middle of the list and the other
        // behaviours' stored indices must stay true.
        behaviours_[static_cast<std::size_t>(b->sceneIndex_)] = nullptr;
        b->sceneIndex_ = -1;
        hasDeadBehaviours_ = true;
    }
    for (std::size_t k = 0; k < std::size(callbackLists_); ++k) {
        if (b->callbackIndex_[k] >= 0) {
            callbackLists_[k][static_cast<std::size_t>(b->callbackIndex_[k])] = nullptr;
            b->callbackIndex_[k] = -1;
        }
    }
    if (b->startIndex_ >= 0) {
        pendingStarts_[static_cast<std::size_t>(b->startIndex_)] = nullptr;
        b->startIndex_ = -1;
        hasDonePendingStarts_ = true;
    }
    b->listed_ = false;
}

void Scene::List(Behaviour* b) {
    if (b->listed_) {
        return;
    }
    b->listed_ = true;
    // Shown again before the lists were compacted, it is still in its slots.
    const unsigned own = b->OwnFrameCallbacks();
    // In the order of Scene::Callback, whose values index callbackLists_. A type with only a
    // LateUpdate of its own reports 4, so only k = 2 passes and the other two lists never hold it.
    constexpr unsigned BITS[] = {FRAME_UPDATE, FRAME_FIXED_UPDATE, FRAME_LATE_UPDATE};
    for (std::size_t k = 0; k < std::size(callbackLists_); ++k) {
        if ((own & BITS[k]) != 0 && b->callbackIndex_[k] < 0) {
            b->callbackIndex_[k] = static_cast<int>(callbackLists_[k].size());
            callbackLists_[k].push_back(b);
        }
    }
    if (!b->started_ && b->startIndex_ < 0) {
        b->startIndex_ = static_cast<int>(pendingStarts_.size());
        pendingStarts_.push_back(b);
    }
}

void Scene::Unlist(Behaviour* b) {
    // It keeps its slots until the lists are compacted (the frame loop skips
    // it meanwhile), so that hiding and showing in between moves nothing.
    if (b->listed_) {
        b->listed_ = false;
        hasUnlisted_ = true;
        hasDonePendingStarts_ = hasDonePendingStarts_ || b->startIndex_ >= 0;
    }
}

void Scene::Wake(Behaviour* b) {
    if (!b->awoken_) {
        // Set before Awake runs, so that a nested Wake takes the other branch instead of running
        // Awake twice.
        b->awoken_ = true;
        b->sceneIndex_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(b);
        // Listed before Awake, so that if Awake deactivates its own object, Unlist finds it listed
        // and takes it out again.
        List(b);
        b->Awake();
    } else if (b->sceneObject()->activeInHierarchy()) {
        List(b);
    }
    // Awake may have switched the behaviour or its object off, so both are tested afresh.
    // enabledCallbackState_ keeps a second Wake from repeating OnEnable.
    if (b->enabled_ && !b->enabledCallbackState_ && b->sceneObject()->activeInHierarchy()) {
        b->enabledCallbackState_ = true;
        b->OnEnable();
    }
}

void Scene::WakeSubtree(SceneObject* object) {
    ForEachInSubtree(object, [&](SceneObject* o) {
        if (!o->activeInHierarchy()) {
            return;
        }
        // Index loop: Awake may add components.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            if (auto* b = o->components()[i]->AsBehaviour()) {
                Wake(b);
            }
        }
    });
}

void Scene::OnComponentAdded(Component* component) {
    auto* b = component->AsBehaviour();
    if (b != nullptr && !tearingDown_ && component->sceneObject()->activeInHierarchy()) {
        Wake(b);
    }
}

void Scene::OnComponentRemoved(Component* component) {
    if (auto* b = component->AsBehaviour()) {
        Forget(b);
    }
}

void Scene::OnActiveChanged(SceneObject* object) {
    if (tearingDown_) {
        return;
    }
    if (!object->activeSelf()) {
        ++deactivations_;
    }
    ForEachInSubtree(object, [&](SceneObject* o) {
        // Asked of each object, because a child switched off by itself stays inactive when its
        // parent is shown, and an earlier callback may have changed the state.
        const bool active = o->activeInHierarchy();
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            auto* b = o->components()[i]->AsBehaviour();
            if (b == nullptr) {
                continue;
            }
            if (active && b->enabled_) {
                Wake(b);
            } else if (b->enabledCallbackState_) {
                b->enabledCallbackState_ = false;
                b->OnDisable();
            }
            // Outside the branches above: a disabled behaviour gets no OnDisable here, yet may
            // still have routines to stop and list slots to give up.
            if (!active) {
                b->StopAllRoutines();
                Unlist(b);
            }
        }
    });
}

void Scene::RunPendingStarts() {
    // Index loop: a Start may wake more behaviours, which start in this pass too.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        // A behaviour that is only disabled keeps its entry for a later pass; an unlisted one is
        // dropped by the compaction below and filed again by List.
        if (b != nullptr && !b->started_ && b->isActiveAndEnabled()) {
            // The records are settled before Start runs, so if Start destroys its own object,
            // Forget finds startIndex_ at -1 and leaves this list alone.
            b->started_ = true;
            pendingStarts_[i] = nullptr;
            b->startIndex_ = -1;
            hasDonePendingStarts_ = true;
            b->Start();
        }
    }
    if (hasDonePendingStarts_) {
        CompactPendingStarts();
    }
}

SceneObject* Scene::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    for (auto& root : roots_) {
        ForEachInSubtree(root.get(), [&](SceneObject* o) {
            if (found == nullptr && o->name() == name) {
                found = o;
            }
        });
        if (found != nullptr) {
            break;
        }
    }
    return found;
}

SceneObject* Scene::FindByPath(std::string_view path) const {
    const auto slash = path.find('/');
    // For "Game/Crop_Parent" slash is 4: the root name is "Game" and the rest starts at 5. Without
    // a slash, substr(0, npos) takes the whole path.
    const std::string_view rootName = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        // If this root lacks the rest of the path the loop goes on, since another root may have
        // the same name.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) {
            return t->sceneObject();
        }
    }
    return nullptr;
}

}  // namespace Halden
