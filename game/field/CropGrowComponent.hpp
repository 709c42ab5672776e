#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Ploma {

// A crop's growth clock.
class CropGrowComponent : public Orvane::IComponent {
public:
    // Runtime Data
    float growDuration = 0.0f;  // seconds, copied from the crop kind at spawn
    float currentLifetime = 0.0f;
    bool isFullyGrown = false;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
