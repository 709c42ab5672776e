/*
 * Answers requests for the affectors with a list rebuilt on each request, and passes a car's
 * movement on as an affector movement when the car's entity carries an affector.
 */
#include "game/field/CropMotionAffectorSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/field/CropMotionAffectorGroup.hpp"
#include "game/records/CarMovementComponent.hpp"

namespace Ploma {

void CropMotionAffectorSystem::SetupEvents() {
    gameEvent->GetCropMotionAffectors.Answer<&CropMotionAffectorSystem::GetCropMotionAffectors>(this);
    gameEvent->OnCarMoved.Subscribe<&CropMotionAffectorSystem::OnCarMoved>(this);
    affectors_.reserve(8);
}

const std::vector<CropMotionAffectorComponent*>& CropMotionAffectorSystem::GetCropMotionAffectors() {
    // Clearing keeps the capacity, so a refill allocates only when there are more affectors than
    // the list has room for.
    affectors_.clear();
    entityManager->Foreach<CropMotionAffectorGroup>(
        [this](CropMotionAffectorGroup& group) { affectors_.push_back(group.data1); });
    return affectors_;
}

void CropMotionAffectorSystem::OnCarMoved(CarMovementComponent* car, glm::vec2 position) {
    (void)position;
    // A car without an affector squashes nothing, so its movement is not passed on.
    if (CropMotionAffectorComponent* affector = car->owner()->GetComponent<CropMotionAffectorComponent>()) {
        gameEvent->OnCropMotionAffectorMoved(affector);
    }
}

}  // namespace Ploma
