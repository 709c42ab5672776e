/*
 * Runs two pooled effects for a cropper: a lasting one at its pivot while crops are near, and a
 * burst at each harvested crop. In one step the near reports set hadNearCropThisStep and start the
 * lasting effect, then OnCropperMoved reads and clears that flag, and harvests come last. The
 * component holds the one running effect, and every way of ending it goes through
 * StopShreddedWheatConstant.
 */
#include "game/field/CropperVFXSystem.hpp"

#include <glm/vec3.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/field/CropperVFXComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

void CropperVFXSystem::SetupEvents() {
    Halden::Scene* scene = Halden::Scene::Current();
    Halden::SceneObject* parent = scene != nullptr ? scene->Find(VFX_PARENT_NAME) : nullptr;
    Halden::Check(parent != nullptr, "CropperVFXSystem: the scene has no object named \"VFX_Parent\"");
    vfxParent = &parent->transform();
    gameEvent->onSpawnedEntity.Subscribe<&CropperVFXSystem::OnSpawnedEntity>(this);
    gameEvent->OnStartCropping.Subscribe<&CropperVFXSystem::OnStartCropping>(this);
    gameEvent->OnStopCropping.Subscribe<&CropperVFXSystem::OnStopCropping>(this);
    gameEvent->OnCropperInCropNearRadius.Subscribe<&CropperVFXSystem::OnCropperInCropNearRadius>(this);
    gameEvent->OnCropperMoved.Subscribe<&CropperVFXSystem::OnCropperMoved>(this);
    gameEvent->OnHarvestCrop.Subscribe<&CropperVFXSystem::OnHarvestCrop>(this);
}

void CropperVFXSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    CropperVFXComponent* vfx = nullptr;
    if (!entity->TryGetComponent(vfx)) {
        return;
    }
    vfx->ResetRuntimeData();
    // A cropper driven from its spawn was switched on before this reset.
    if (const CropperComponent* cropper = entity->GetComponent<CropperComponent>();
        cropper != nullptr && cropper->isCropping) {
        // Written directly and not through an event, since the start event has already gone by and
        // will not be repeated for this spawn.
        vfx->isActive = true;
    }
}

void CropperVFXSystem::SetIsActive(CropperVFXComponent& vfx, bool active) {
    vfx.isActive = active;
}

void CropperVFXSystem::OnStartCropping(CropperComponent* cropper) {
    if (CropperVFXComponent* vfx = cropper->owner()->GetComponent<CropperVFXComponent>()) {
        SetIsActive(*vfx, true);
    }
}

void CropperVFXSystem::OnStopCropping(CropperComponent* cropper) {
    if (CropperVFXComponent* vfx = cropper->owner()->GetComponent<CropperVFXComponent>()) {
        SetIsActive(*vfx, false);
        // Left running, it would shred on under the parked tractor for good.
        StopShreddedWheatConstant(*vfx);
    }
}

void CropperVFXSystem::OnCropperInCropNearRadius(CropComponent* crop, CropperComponent* cropper) {
    CropperVFXComponent* vfx = cropper->owner()->GetComponent<CropperVFXComponent>();
    if (vfx == nullptr || crop->cropData == nullptr) {
        return;
    }
    // Set even while the cropper is inactive; whether an effect may start is decided in
    // PlayShreddedWheatConstant alone.
    vfx->hadNearCropThisStep = true;
    PlayShreddedWheatConstant(*vfx, *crop->cropData);
}

// Comes after the crops' near reports of the same step (the crop system is
// earlier in the roster): a step without any ends the shredding.
void CropperVFXSystem::OnCropperMoved(CropperComponent* cropper) {
    CropperVFXComponent* vfx = cropper->owner()->GetComponent<CropperVFXComponent>();
    if (vfx == nullptr) {
        return;
    }
    if (!vfx->hadNearCropThisStep) {
        StopShreddedWheatConstant(*vfx);
    }
    // Cleared for the next step. With near reports in steps 1 and 2 and none in step 3, the effect
    // survives the first two moves and is stopped by the third.
    vfx->hadNearCropThisStep = false;
}

void CropperVFXSystem::OnHarvestCrop(CropComponent* crop, CropperComponent* cropper) {
    CropperVFXComponent* vfx = cropper->owner()->GetComponent<CropperVFXComponent>();
    if (vfx == nullptr || crop->cropData == nullptr) {
        return;
    }
    PlayShreddedWheatBurst(*vfx, *crop->cropData, crop->owner()->transform->position());
}

void CropperVFXSystem::PlayShreddedWheatConstant(CropperVFXComponent& vfx, const CropData& crop) {
    // Called for each near crop, so the check for a running effect matters: five near crops in one
    // step spawn one effect, from the template of the first crop whose kind has one. Without it,
    // the pointer would be overwritten and the earlier effects could no longer be stopped.
    if (!vfx.isActive || vfx.currentShreddedWheatConstant != nullptr ||
        crop.HarvestConstantVFX() == nullptr) {
        return;
    }
    Orvane::Entity* effect = gameFunction->onSpawnEntityFromPool(crop.HarvestConstantVFX());
    if (effect == nullptr) {
        return;
    }
    gameEvent->onSpawnedEntity(effect);
    effect->transform->SetParent(vfx.shreddedVFXPivot, false);
    // Zeroed after the parenting, so that the zeros are relative to the pivot; an effect reused
    // from the pool may still carry an offset or a turn.
    effect->transform->SetLocalPosition(glm::vec3(0.0f));
    effect->transform->SetLocalEulerAngles(glm::vec3(0.0f));
    vfx.currentShreddedWheatConstant = effect;
}

void CropperVFXSystem::PlayShreddedWheatBurst(CropperVFXComponent& vfx, const CropData& crop,
                                              glm::vec3 position) {
    if (!vfx.isActive) {
        return;
    }
    if (crop.HarvestBurstVFX() != nullptr) {
        if (Orvane::Entity* burst = gameFunction->onSpawnEntityFromPool(crop.HarvestBurstVFX())) {
            gameEvent->onSpawnedEntity(burst);
            // The burst appears at the crop's place but is turned like the cutter's pivot, then
            // stays behind under the shared parent as the vehicle drives on.
            burst->transform->SetPositionAndRotation(position, vfx.shreddedVFXPivot->rotation());
            burst->transform->SetParent(vfxParent, true);
        }
    }
    // Reached even when the kind has no burst template or the pool gave nothing. The next near
    // report then starts a fresh lasting effect, which may belong to another crop kind.
    StopShreddedWheatConstant(vfx);
}

void CropperVFXSystem::StopShreddedWheatConstant(CropperVFXComponent& vfx) {
    Orvane::Entity* effect = vfx.currentShreddedWheatConstant;
    if (effect == nullptr) {
        return;
    }
    // Cleared before the removal is announced, so a handler that leads back here finds nothing to
    // stop and the effect is not given back twice.
    vfx.currentShreddedWheatConstant = nullptr;
    effect->sceneObject->SetActive(false);
    gameEvent->onRemovedEntity(effect);
}

}  // namespace Ploma
