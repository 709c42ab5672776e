/*
 * Switches a vehicle's lights and animator between driven and parked as the bus reports it
 * activated or deactivated. SetupEvents hashes the animator parameter names before it subscribes,
 * so Show has them when the first event arrives. A spawn resets the component's runtime data
 * without calling Show.
 */
#include "game/vehicles/CarAppearanceSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

void CarAppearanceSystem::SetupEvents() {
    int_mode = Halden::Animator::StringToHash("int_mode");
    tri_show = Halden::Animator::StringToHash("tri_show");
    gameEvent->onSpawnedEntity.Subscribe<&CarAppearanceSystem::OnSpawnedEntity>(this);
    gameEvent->OnCarActivated.Subscribe<&CarAppearanceSystem::OnCarActivated>(this);
    gameEvent->OnCarDeactivated.Subscribe<&CarAppearanceSystem::OnCarDeactivated>(this);
}

void CarAppearanceSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (CarAppearanceComponent* appearance = entity->GetComponent<CarAppearanceComponent>()) {
        appearance->ResetRuntimeData();
    }
}

void CarAppearanceSystem::OnCarActivated(Orvane::Entity* entity) {
    Show(entity, true);
}

void CarAppearanceSystem::OnCarDeactivated(Orvane::Entity* entity) {
    Show(entity, false);
}

// Entities without the component are ignored; one that has it must have both its lights parent and
// its animator set.
void CarAppearanceSystem::Show(Orvane::Entity* entity, bool driven) {
    CarAppearanceComponent* appearance = entity->GetComponent<CarAppearanceComponent>();
    if (appearance == nullptr) {
        return;
    }
    appearance->lightsParent->SetActive(driven);
    // The mode is set before the trigger, so a transition the trigger starts can already read the
    // new value.
    appearance->tractorAnimator->SetInteger(int_mode, driven ? 1 : 0);
    appearance->tractorAnimator->SetTrigger(tri_show);
}

}  // namespace Ploma
