#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Ploma {

// Takes its entity out of play a fixed time after each spawn: how
// short-lived spawned things such as puffs and bursts end.
class SuicideComponent : public Orvane::IComponent {
public:
    // Properties
    float delay = 1.0f;  // seconds

    // Runtime Data
    float time = 0.0f;  // seconds since spawn

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
