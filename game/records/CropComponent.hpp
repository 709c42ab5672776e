#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CropData;

// A crop in the field: its kind, whether it is still in the field and
// harvestable, and the sowable point it stands on.
class CropComponent : public Orvane::IComponent {
public:
    // Properties
    CropData* cropData = nullptr;

    // Runtime Data
    bool isActive = true;      // false once harvested
    bool isCroppable = false;  // fully grown
    Halden::Transform* sowedPoint = nullptr;

    // Kept by the crop system's grid (CropGrid): the cell the crop is filed under.
    std::int64_t gridCell = 0;
    bool isInGrid = false;

    // The crop's ground position (x, z).
    glm::vec2 Pos() const;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
