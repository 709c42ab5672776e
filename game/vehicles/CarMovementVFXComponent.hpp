#pragma once
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class ParticleSystem;
}  // namespace Halden

namespace Ploma {

// A vehicle's driving effect and its stop burst.
class CarMovementVFXComponent : public Orvane::IComponent {
public:
    // Properties
    // Runs while the vehicle drives.
    Halden::ParticleSystem* startMovingVFX = nullptr;
    // One burst when it stops.
    Halden::ParticleSystem* stopMovingVFX = nullptr;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
