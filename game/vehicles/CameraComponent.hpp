#pragma once
#include <glm/vec3.hpp>

#include "framework/ecs/IComponent.hpp"
#include "game/vehicles/CameraFraming.hpp"
#include "platform/scene/Fwd.hpp"
#include "platform/ui/Fwd.hpp"

namespace Ploma {

// The camera rig; its entity's transform is what follows the target.
class CameraComponent : public Orvane::IComponent {
public:
    // Properties
    // World-space offset of the rig from the target.
    glm::vec3 offset{0.0f};
    // Seconds; for changes that ask for a negative duration.
    float defaultTransitionDuration = 1.0f;
    // When these frame an area (see CameraFraming), the offset follows the
    // screen's shape and the authored one is only the start.
    glm::vec2 framedAreaMin{0.0f};
    glm::vec2 framedAreaMax{0.0f};
    glm::vec2 framedScreenMin{0.0f};
    glm::vec2 framedScreenMax{1.0f};
    float tallScreenPitch = 0.0f;
    // The x range framed whole wherever the target is: the field's columns.
    glm::vec2 framedColumns{0.0f};
    // The ground the framed area keeps inside (x, z), where the target
    // allows: at the field's edge the view stops instead of showing what
    // lies beyond the fence.
    glm::vec2 framedLimitMin{-1.0e4f};
    glm::vec2 framedLimitMax{1.0e4f};

    // Runtime
    Halden::Transform* target = nullptr;
    bool isChangingTarget = false;
    float transitionTime = 0.0f;
    float currentTransitionDuration = 1.0f;
    // The HUD's lowest element at the top (the hint line), set by the game's
    // wiring: the framed window's top stays below it, so a short screen,
    // whose HUD takes more of its height, does not frame the field under it.
    const Halden::RectTransform* framedBelow = nullptr;
    // The screen size and framed area size the offset was worked out for.
    int framedWidth = 0;
    int framedHeight = 0;
    glm::vec2 framedSize{0.0f};

    void ResetRuntimeData();
    CameraFraming framing() const;
    // Where the rig's goal is worked out from: the middle of the area framed
    // around the target (at the target's height), or the target itself when
    // the rig frames nothing.
    glm::vec3 FramedPosition() const;

    static void RegisterType();
};

}  // namespace Ploma
