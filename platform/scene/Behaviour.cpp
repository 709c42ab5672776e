/*
 * Ties a behaviour to the routine scheduler and to its scene. Routines are started with the
 * behaviour as their owner, which is how they are later stopped, and changes of the enabled flag
 * are passed to the scene, which runs the matching callbacks.
 */
#include "platform/scene/Behaviour.hpp"

#include "platform/base/Log.hpp"
#include "platform/base/RoutineScheduler.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

Behaviour& Behaviour::operator=(const Behaviour& other) {
    Component::operator=(other);
    // Written directly, so assignment runs no OnEnable or OnDisable. The target's life-cycle flags
    // and list slot stay, as they describe its own place in a scene.
    enabled_ = other.enabled_;
    return *this;
}

// A last guard for a behaviour that dies outside the scene's destruction path.
Behaviour::~Behaviour() {
    StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    SceneObject* object = sceneObject();
    if (object == nullptr || object->scene() == nullptr || !object->activeInHierarchy()) {
        Log::Error("StartRoutine: the routine was not started because the object '" +
                   (object != nullptr ? object->name() : std::string("(none)")) +
                   "' is inactive or not in a scene");
        return {};
    }
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    if (scheduler.OwnerOf(handle) == this) {
        scheduler.Stop(handle);
    }
}

void Behaviour::StopAllRoutines() {
    RoutineScheduler::Current().StopAll(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before the scene is told, because OnActiveChanged reads it to choose between waking and
    // OnDisable.
    enabled_ = enabled;
    if (sceneObject() != nullptr && sceneObject()->scene() != nullptr) {
        sceneObject()->scene()->OnActiveChanged(sceneObject());
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && sceneObject() != nullptr && sceneObject()->activeInHierarchy();
}

}  // namespace Halden
