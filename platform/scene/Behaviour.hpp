#pragma once
#include "platform/scene/Component.hpp"

namespace Halden {

// A component with callbacks from the frame loop. Awake runs when the
// behaviour first becomes part of an active object in a scene, Start before
// its first Update, OnDestroy when its object is destroyed (if it was awake).
// Callbacks other than OnDestroy run only while enabled and active.
class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy keeps only the enabled flag: it runs its own life cycle in the
    // scene it joins.
    Behaviour(const Behaviour& other);
    Behaviour& operator=(const Behaviour& other);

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

private:
    friend class Scene;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCallbackState_ = false;  // whether OnEnable ran without a matching OnDisable
    int sceneIndex_ = -1;                // slot in the scene's behaviour list
};

}  // namespace Halden
