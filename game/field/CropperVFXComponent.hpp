#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

// Where the cutter's effects play on the harvesting vehicle, and the
// shredding effect running there.
class CropperVFXComponent : public Orvane::IComponent {
public:
    // Properties
    // The continuous effect hangs here; bursts take its rotation.
    Halden::Transform* shreddedVFXPivot = nullptr;

    // Runtime Data
    bool isActive = false;  // the cropper is cropping
    Orvane::Entity* currentShreddedWheatConstant = nullptr;
    // Whether a crop reported itself near in the current physics step.
    bool hadNearCropThisStep = false;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
