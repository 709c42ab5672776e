#pragma once
#include <glm/vec2.hpp>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

// A vehicle body that squashes the tall crops it drives past.
class CropMotionAffectorComponent : public Orvane::IComponent {
public:
    // Properties
    Halden::Transform* pivot = nullptr;
    // Taken off the distance to a crop before the squash test.
    float radius = 1.0f;

    // The pivot's ground position (x, z).
    glm::vec2 Pos() const;

    void ResetRuntimeData() {}

    static void RegisterType();
};

}  // namespace Ploma
