#pragma once
#include <cstdint>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {
class Animator;
class MeshRenderer;
}  // namespace Halden

namespace Ploma {

class CropData;

// One crate on a trailer: a pooled entity per crop kind that stands for up
// to its kind's FillCountPerCrate harvested crops.
class TrailerCrateComponent : public Orvane::IComponent {
public:
    // Properties
    CropData* cropData = nullptr;

    // Runtime Data
    std::int32_t currentFillCount = 1;

    // External Components
    Halden::Animator* animator = nullptr;
    Halden::Transform* nextPos = nullptr;  // where the crate above this one sits
    Halden::MeshRenderer* mr = nullptr;    // tinted with the crop's crate colour

    // Tints the renderer's own material and starts the crate at one crop.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
