/*
 * Turns car events into cropper events. Activation and deactivation switch isCropping and announce
 * it, and each car move is passed on as a cropper move plus, while cropping, a harvest request.
 * The harvest itself happens in the listeners of those events. The width comes from the entity's
 * harvest stat, read at spawn and again when an upgrade receiver reports a change.
 */
#include "game/field/CropperSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "game/records/UpgradeReceiverGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

void CropperSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CropperSystem::OnSpawnedEntity>(this);
    gameEvent->OnCarActivated.Subscribe<&CropperSystem::OnCarActivated>(this);
    gameEvent->OnCarDeactivated.Subscribe<&CropperSystem::OnCarDeactivated>(this);
    gameEvent->OnCarMoved.Subscribe<&CropperSystem::OnCarMoved>(this);
    gameEvent->OnUpgradeReceiverUpdated.Subscribe<&CropperSystem::OnUpgradeReceiverUpdated>(this);
}

void CropperSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    CropperComponent* cropper = nullptr;
    if (!entity->TryGetComponent(cropper)) {
        return;
    }
    // The reset comes first, because the width and the cropping state set below are runtime data
    // that it would otherwise wipe.
    cropper->ResetRuntimeData();
    if (const UpgradeReceiverComponent* receiver = entity->GetComponent<UpgradeReceiverComponent>();
        receiver != nullptr && receiver->harvestStat != nullptr) {
        SetWidth(*cropper, receiver->harvestStat->CurrentWidth());
    }
    // The car's own spawn handler runs first and may have activated it
    // already; the reset above has just switched that activation's cropping
    // off again, so a cropper driven from the start would never harvest.
    if (const CarMovementComponent* car = entity->GetComponent<CarMovementComponent>();
        car != nullptr && car->isActive) {
        StartCropping(*cropper);
    }
}

void CropperSystem::SetWidth(CropperComponent& cropper, float width) {
    cropper.currentWidth = width;
    // Only x is stretched: a width of 1.5 gives the scale (1.5, 1, 1), so whatever hangs under
    // widthParent grows sideways and keeps its height and depth.
    cropper.widthParent->SetLocalScale({width, 1.0f, 1.0f});
}

void CropperSystem::StartCropping(CropperComponent& cropper) {
    // The flag is set before the event goes out, so listeners that read isCropping already see the
    // new state.
    cropper.isCropping = true;
    gameEvent->OnStartCropping(&cropper);
}

void CropperSystem::StopCropping(CropperComponent& cropper) {
    cropper.isCropping = false;
    gameEvent->OnStopCropping(&cropper);
}

void CropperSystem::OnCarActivated(Orvane::Entity* entity) {
    if (CropperComponent* cropper = entity->GetComponent<CropperComponent>()) {
        StartCropping(*cropper);
    }
}

void CropperSystem::OnCarDeactivated(Orvane::Entity* entity) {
    if (CropperComponent* cropper = entity->GetComponent<CropperComponent>()) {
        StopCropping(*cropper);
    }
}

void CropperSystem::OnCarMoved(CarMovementComponent* car, glm::vec2 position) {
    (void)position;
    CropperComponent* cropper = car->owner()->GetComponent<CropperComponent>();
    if (cropper == nullptr) {
        return;
    }
    // Raised for a cropper that is not cropping too, and before the harvest request, so near tests
    // come ahead of the harvest within one move.
    gameEvent->OnCropperMoved(cropper);
    if (cropper->isCropping) {
        gameEvent->OnCropperHarvesting(cropper);
    }
}

void CropperSystem::OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver) {
    const HarvestStat* stat = receiver->harvestStat;
    entityManager->ForeachIf<UpgradeReceiverGroup>([this, stat](UpgradeReceiverGroup& group) {
        CropperComponent* cropper = group.entity->GetComponent<CropperComponent>();
        // Stats are compared by pointer: the cropper must share the very same HarvestStat object,
        // not merely an equal width. True passes on to the next group, false ends the walk after
        // the resize.
        if (group.data1->harvestStat != stat || cropper == nullptr) {
            return true;
        }
        SetWidth(*cropper, stat->CurrentWidth());
        return false;
    });
}

}  // namespace Ploma
