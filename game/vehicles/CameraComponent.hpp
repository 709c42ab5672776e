#pragma once
#include <glm/vec3.hpp>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

// The camera rig; its entity's transform is what follows the target.
class CameraComponent : public Orvane::IComponent {
public:
    // Properties
    // World-space offset of the rig from the target.
    glm::vec3 offset{0.0f};
    // Seconds; for changes that ask for a negative duration.
    float defaultTransitionDuration = 1.0f;

    // Runtime
    Halden::Transform* target = nullptr;
    bool isChangingTarget = false;
    float transitionTime = 0.0f;
    float currentTransitionDuration = 1.0f;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
