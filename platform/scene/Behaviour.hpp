#pragma once
#include "platform/base/Routine.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {

// A component with callbacks from the frame loop. Awake runs when the
// behaviour first becomes part of an active object in a scene, Start before
// its first Update, OnDestroy when its object is destroyed (if it was awake).
// Callbacks other than OnDestroy run only while enabled and active.
class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy is a new behaviour: it keeps the settings but none of the
    // original's life-cycle state or routines.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour& other);
    ~Behaviour() override;

    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void FixedUpdate(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void LateUpdate(float deltaTime) { (void)deltaTime; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    // Runs `routine` now up to its first wait, then from the frame loop until
    // it ends. It stops when this behaviour is destroyed or its object is
    // deactivated; disabling only the behaviour does not stop it. On an
    // inactive object (or one outside a scene) nothing starts: the error is
    // logged and the handle returned is not running.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this behaviour started; other handles are left alone.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class Scene;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCallbackState_ = false;    // whether OnEnable ran without a matching OnDisable
    bool listed_ = false;                  // in the scene's per-callback and start lists
    int sceneIndex_ = -1;                  // slot in the scene's behaviour list
    int startIndex_ = -1;                  // slot in the scene's list of those still to start
    int callbackIndex_[3] = {-1, -1, -1};  // slots in the scene's per-callback lists
};

}  // namespace Halden
