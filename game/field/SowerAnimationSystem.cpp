/*
 * Turns the start and stop of sowing into the "boo_isSowing" flag on the animator of the sower's
 * entity. Both handlers go through Show, which uses the parameter hash that SetupEvents stores
 * before it subscribes.
 */
#include "game/field/SowerAnimationSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/field/SowerAnimationComponent.hpp"
#include "game/records/SowerPointComponent.hpp"
#include "platform/animation/Animator.hpp"

namespace Ploma {

void SowerAnimationSystem::SetupEvents() {
    // Hashed once here, so that Show need not pass the name on each start or stop.
    boo_isSowing = Halden::Animator::StringToHash("boo_isSowing");
    gameEvent->onSpawnedEntity.Subscribe<&SowerAnimationSystem::OnSpawnedEntity>(this);
    gameEvent->OnStartSowing.Subscribe<&SowerAnimationSystem::OnStartSowing>(this);
    gameEvent->OnStopSowing.Subscribe<&SowerAnimationSystem::OnStopSowing>(this);
}

void SowerAnimationSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (SowerAnimationComponent* animation = entity->GetComponent<SowerAnimationComponent>()) {
        animation->ResetRuntimeData();
    }
}

void SowerAnimationSystem::OnStartSowing(SowerPointComponent* sower) {
    Show(sower, true);
}

void SowerAnimationSystem::OnStopSowing(SowerPointComponent* sower) {
    Show(sower, false);
}

void SowerAnimationSystem::Show(SowerPointComponent* sower, bool sowing) const {
    // A sower whose entity carries no SowerAnimationComponent is passed over, so such a vehicle
    // sows without this animation.
    if (const SowerAnimationComponent* animation = sower->owner()->GetComponent<SowerAnimationComponent>()) {
        animation->animator->SetBool(boo_isSowing, sowing);
    }
}

}  // namespace Ploma
