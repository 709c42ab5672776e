#include "game/vehicles/CarMovementVFXComponent.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace Ploma {

void CarMovementVFXComponent::ResetRuntimeData() {}

void CarMovementVFXComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CarMovementVFXComponent, Orvane::IComponent>("CarMovementVFXComponent")
        .Required("startMovingVFX", &CarMovementVFXComponent::startMovingVFX)
        .Required("stopMovingVFX", &CarMovementVFXComponent::stopMovingVFX);
}

}  // namespace Ploma
