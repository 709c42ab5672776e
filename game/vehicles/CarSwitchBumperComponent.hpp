#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Ploma {

// On every vehicle the player can switch into or out of.
class CarSwitchBumperComponent : public Orvane::IComponent {
public:
    // Runtime
    // Whether this vehicle touching a switch bump swaps it; off while parked.
    bool isActive = true;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
