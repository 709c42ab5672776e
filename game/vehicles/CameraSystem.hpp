#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CameraComponent;

// Keeps the camera rig at its target plus a fixed world offset; a change of
// target glides there with an ease-in-out. Only the rig's position is driven.
//
// During a glide each axis moves from where the rig is now toward the goal by
// 3s² − 2s³ with s = transitionTime / duration, so the curve is rebuilt from
// the current position every frame and the rig lands exactly on the goal once
// the time is up, even if the target moved meanwhile.
//
// A rig that frames an area (CameraFraming) follows the middle of that area,
// and has its offset, and its camera's extra pitch, worked out from the
// screen's shape and the area's size whenever either changes.
class CameraSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    CameraSystem(Halden::Transform* target, CameraComponent* cameraComponent);
    ~CameraSystem() override;

    // Reports the rig as "camera" in the state snapshot.
    void Initialize() override;
    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    // A negative duration takes the rig's default. Restarts a running glide
    // from where the rig is.
    void ChangeTarget(Halden::Transform* newTarget, float transitionDuration);

private:
    void OnSetPlayerTractor(Orvane::EntityComponent* holder);
    // A look at something else (a plot for sale, a tutorial goal): none
    // while the player asked for reduced motion.
    void Glance(Halden::Transform* newTarget, float transitionDuration);
    // Re-frames the offset when the screen's or the framed area's size
    // changed since the last frame.
    void Frame();

    CameraComponent* cameraComponent_;
    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
