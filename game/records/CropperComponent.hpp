#pragma once
#include <glm/vec2.hpp>

#include "framework/ecs/IComponent.hpp"
#include "game/records/RectArea.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

// The harvesting vehicle's cutter: the area it harvests, widened by the
// width stat, and the point from which crops count as near.
class CropperComponent : public Orvane::IComponent {
public:
    // Properties
    // Its markers sit under widthParent, so the area widens with it.
    GeneralClasses::RectArea rectArea;
    Halden::Transform* pivot = nullptr;
    // Scaled along its local x by the current width.
    Halden::Transform* widthParent = nullptr;

    // Runtime Data
    bool isCropping = false;
    float currentWidth = 1.0f;

    // The pivot's ground position (x, z).
    glm::vec2 Pos() const;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
