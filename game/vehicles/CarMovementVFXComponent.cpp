/*
 * Registers a vehicle's two particle systems as required scene properties; the component holds no
 * other data, so its reset has nothing to clear.
 */
#include "game/vehicles/CarMovementVFXComponent.hpp"

#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void CarMovementVFXComponent::ResetRuntimeData() {}

void CarMovementVFXComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CarMovementVFXComponent, Orvane::IComponent>("CarMovementVFXComponent")
        .Required("startMovingVFX", &CarMovementVFXComponent::startMovingVFX)
        .Required("stopMovingVFX", &CarMovementVFXComponent::stopMovingVFX);
}

}  // namespace Ploma
