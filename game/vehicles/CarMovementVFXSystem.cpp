/*
 * Turns the car started and stopped events into particle playback on the vehicle that raised them.
 * The system holds no per-vehicle state: each handler looks the effects up again through the car's
 * owner, so a vehicle without a CarMovementVFXComponent is passed over. Spawning resets that
 * component before the entity's events are handled here.
 */
#include "game/vehicles/CarMovementVFXSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace Ploma {

void CarMovementVFXSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CarMovementVFXSystem::OnSpawnedEntity>(this);
    gameEvent->OnCarStartedMoving.Subscribe<&CarMovementVFXSystem::OnCarStartedMoving>(this);
    gameEvent->OnCarStoppedMoving.Subscribe<&CarMovementVFXSystem::OnCarStoppedMoving>(this);
}

void CarMovementVFXSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (CarMovementVFXComponent* vfx = entity->GetComponent<CarMovementVFXComponent>()) {
        vfx->ResetRuntimeData();
    }
}

void CarMovementVFXSystem::OnCarStartedMoving(CarMovementComponent* car) {
    if (CarMovementVFXComponent* vfx = car->owner()->GetComponent<CarMovementVFXComponent>()) {
        // A vehicle that carries the component must have both effects assigned, since the handlers
        // use them without a test.
        vfx->startMovingVFX->Play();
    }
}

void CarMovementVFXSystem::OnCarStoppedMoving(CarMovementComponent* car) {
    if (CarMovementVFXComponent* vfx = car->owner()->GetComponent<CarMovementVFXComponent>()) {
        // Stop lets the particles already out live on; only then the burst.
        vfx->startMovingVFX->Stop();
        vfx->stopMovingVFX->Play();
    }
}

}  // namespace Ploma
