/*
 * Moves the camera rig after its target and re-frames the view when the screen or the framed area
 * changes size. Bus events pick the target, through Glance or straight through ChangeTarget, and
 * the glide's progress is kept in the CameraComponent. OnUpdate runs Frame first, so the goal is
 * built with the fresh offset, and then either snaps the rig to the goal or advances the glide.
 */
#include "game/vehicles/CameraSystem.hpp"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Screen.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

CameraSystem::CameraSystem(Halden::Transform* target, CameraComponent* cameraComponent)
    : cameraComponent_(cameraComponent) {
    Halden::Check(cameraComponent_ != nullptr, "CameraSystem: no camera rig component");
    // Written directly, so the first target brings no glide and no change event.
    cameraComponent_->target = target;
}

CameraSystem::~CameraSystem() {
    stateProvider_.Reset();
}

void CameraSystem::Initialize() {
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) {
        const CameraComponent& camera = *cameraComponent_;
        const glm::vec3 at = camera.owner()->transform->position();
        snapshot["camera"] = {{"position", {at.x, at.y, at.z}},
                              {"offset", {camera.offset.x, camera.offset.y, camera.offset.z}}};
    });
}

void CameraSystem::SetupEvents() {
    gameEvent->SetPlayerTractor.Subscribe<&CameraSystem::OnSetPlayerTractor>(this);
    gameEvent->OnPeekPlot.Subscribe<&CameraSystem::Glance>(this);
    // The way back skips Glance, so the view returns to its target even if reduced motion was
    // turned on during the look.
    gameEvent->OnUnpeekPlot.Subscribe<&CameraSystem::ChangeTarget>(this);
    gameEvent->OnChangeCameraTarget.Subscribe<&CameraSystem::Glance>(this);
}

// IsAnswered is asked first, so when nobody answers the query the glance goes ahead.
void CameraSystem::Glance(Halden::Transform* newTarget, float transitionDuration) {
    // With reduced motion the view stays on the tractor.
    if (gameEvent->IsReducedMotion.IsAnswered() && gameEvent->IsReducedMotion()) {
        return;
    }
    ChangeTarget(newTarget, transitionDuration);
}

void CameraSystem::OnSetPlayerTractor(Orvane::EntityComponent* holder) {
    ChangeTarget(holder->transform(), -1.0f);
}

void CameraSystem::ChangeTarget(Halden::Transform* newTarget, float transitionDuration) {
    CameraComponent& camera = *cameraComponent_;
    // Sent before the component is changed, so the old target can still be passed along with the
    // new one.
    gameEvent->OnCameraTargetIsChanged(camera.target, newTarget);
    camera.target = newTarget;
    camera.currentTransitionDuration =
        transitionDuration < 0.0f ? camera.defaultTransitionDuration : transitionDuration;
    camera.isChangingTarget = true;
    camera.transitionTime = 0.0f;
}

void CameraSystem::Frame() {
    CameraComponent& camera = *cameraComponent_;
    const CameraFraming framing = camera.framing();
    if (!framing.enabled() || camera.target == nullptr) {
        return;
    }
    // The area grows past the columns only while the target is out beside them.
    const glm::vec3 at = camera.target->position();
    // With an area of 4 to each side and columns from -6 to 6, a target at x = 0 gives a width of
    // 12 and one at x = 5 gives 15. The shift into the limits moves both edges alike and leaves
    // the size alone.
    const glm::vec2 size = framing.AreaAround({at.x, at.z}).size();
    constexpr float SAME_SIZE = 1e-3f;
    // The tolerance keeps rounding in a moving target's area from starting the offset search again
    // each frame.
    if (camera.framedWidth == Halden::Screen::width && camera.framedHeight == Halden::Screen::height &&
        std::abs(size.x - camera.framedSize.x) < SAME_SIZE &&
        std::abs(size.y - camera.framedSize.y) < SAME_SIZE) {
        return;
    }
    Halden::Camera* view = camera.owner()->sceneObject->GetComponentInChildren<Halden::Camera>();
    if (view == nullptr || Halden::Screen::width <= 0 || Halden::Screen::height <= 0) {
        return;
    }
    // Remembered after the checks above, so a frame without a camera or a valid screen is tried
    // again on the next one.
    camera.framedWidth = Halden::Screen::width;
    camera.framedHeight = Halden::Screen::height;
    camera.framedSize = size;
    // The pitch goes first because OffsetFor reads the camera's view rotation.
    view->extraPitch = framing.PitchFor(view->aspect());
    camera.offset = framing.OffsetFor(*view, size);
}

void CameraSystem::OnUpdate(float deltaTime) {
    Frame();
    CameraComponent& camera = *cameraComponent_;
    Halden::Transform& rig = *camera.owner()->transform;
    const glm::vec3 goal = camera.FramedPosition() + camera.offset;
    if (!camera.isChangingTarget) {
        rig.SetPosition(goal);
        return;
    }

    camera.transitionTime += deltaTime;
    // A zero-length glide is a cut, not a division by zero.
    const float s = camera.currentTransitionDuration > 0.0f
                        ? std::clamp(camera.transitionTime / camera.currentTransitionDuration, 0.0f, 1.0f)
                        : 1.0f;
    // At s = 0.25 this is 0.15625, at s = 0.5 it is 0.5. It is a share of the distance still left,
    // so successive frames compound and the rig closes in faster than the bare curve.
    const float eased = s * s * (3.0f - 2.0f * s);
    glm::vec3 position = rig.position();
    for (int axis = 0; axis < 3; ++axis) {
        // At the end the goal itself, not p + (g - p), which can miss it by a rounding.
        position[axis] = eased >= 1.0f ? goal[axis] : position[axis] + (goal[axis] - position[axis]) * eased;
    }
    rig.SetPosition(position);

    // On exact equality s is already 1 and the rig is at the goal; the flag then clears on a later
    // frame.
    if (camera.transitionTime > camera.currentTransitionDuration) {
        camera.isChangingTarget = false;
    }
}

}  // namespace Ploma
