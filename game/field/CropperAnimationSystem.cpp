/*
 * Mirrors a cropper's cropping state into its animator. The start and stop events both end in
 * Show, which writes one boolean parameter; a spawn only resets the component's runtime data.
 */
#include "game/field/CropperAnimationSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/field/CropperAnimationComponent.hpp"
#include "game/records/CropperComponent.hpp"
#include "platform/animation/Animator.hpp"

namespace Ploma {

void CropperAnimationSystem::SetupEvents() {
    // Hashed once here and kept in the member, so Show does not hash the string at each switch.
    boo_isCropping = Halden::Animator::StringToHash("boo_isCropping");
    gameEvent->onSpawnedEntity.Subscribe<&CropperAnimationSystem::OnSpawnedEntity>(this);
    gameEvent->OnStartCropping.Subscribe<&CropperAnimationSystem::OnStartCropping>(this);
    gameEvent->OnStopCropping.Subscribe<&CropperAnimationSystem::OnStopCropping>(this);
}

void CropperAnimationSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (CropperAnimationComponent* animation = entity->GetComponent<CropperAnimationComponent>()) {
        animation->ResetRuntimeData();
    }
}

void CropperAnimationSystem::OnStartCropping(CropperComponent* cropper) {
    Show(cropper, true);
}

void CropperAnimationSystem::OnStopCropping(CropperComponent* cropper) {
    Show(cropper, false);
}

void CropperAnimationSystem::Show(CropperComponent* cropper, bool cropping) const {
    // Croppers without an animation component are skipped; one that has the component must also
    // have its animator set.
    if (const CropperAnimationComponent* animation =
            cropper->owner()->GetComponent<CropperAnimationComponent>()) {
        animation->animator->SetBool(boo_isCropping, cropping);
    }
}

}  // namespace Ploma
