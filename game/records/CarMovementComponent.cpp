/*
 * Supplies a vehicle's ground position, its reset for reuse and its type registration. The
 * rigidbody is registered as required and the rest as plain fields, while runtime values aren't
 * registered at all.
 */
#include "game/records/CarMovementComponent.hpp"

#include "framework/ecs/Entity.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

glm::vec2 CarMovementComponent::Pos() const {
    const glm::vec3 position = owner()->transform->position();
    return {position.x, position.z};
}

void CarMovementComponent::ResetRuntimeData() {
    // Bought speed is dropped here, so it has to be applied again after each reset.
    motorForceIncrement = 0;
    currentAccelerationScale = 0.0f;
    resetRotationTime = 0.0f;
    // Restores the authored starting state, so a vehicle authored inactive comes back inactive
    // even if it was activated before.
    isActive = isInitiallyActive;
}

void CarMovementComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CarMovementComponent, Orvane::IComponent>("CarMovementComponent")
        .Required("rb", &CarMovementComponent::rb)
        .Field("frontWheelParents", &CarMovementComponent::frontWheelParents)
        .Field("wheels", &CarMovementComponent::wheels)
        .Field("isInitiallyActive", &CarMovementComponent::isInitiallyActive)
        .Field("initialMoveSpeed", &CarMovementComponent::initialMoveSpeed)
        .Field("rotateSpeed", &CarMovementComponent::rotateSpeed)
        .Field("accelerationSpeed", &CarMovementComponent::accelerationSpeed)
        .Field("wheelSpinSpeed", &CarMovementComponent::wheelSpinSpeed);
}

}  // namespace Ploma
