/*
 * Plants crops as a vehicle moves. Activation and deactivation switch sowing on and off; while it
 * is on, each OnCarMoved for that vehicle leads to Sow, which asks the bus for a free point,
 * spawns the crop and announces it with OnSow. Spawned sowers and upgrade updates feed SetWidth
 * from the harvest stat. SetupEvents has to find the crop parent first, since planted crops are
 * hung there.
 */
#include "game/field/SowerPointSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/field/SowerPointGroup.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/SowerPointComponent.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "game/records/UpgradeReceiverGroup.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

void SowerPointSystem::SetupEvents() {
    Halden::Scene* scene = Halden::Scene::Current();
    Halden::SceneObject* parent = scene != nullptr ? scene->Find(CROP_PARENT_NAME) : nullptr;
    Halden::Check(parent != nullptr, "SowerPointSystem: the scene has no object named \"Crop_Parent\"");
    cropParent = &parent->transform();
    gameEvent->onSpawnedEntity.Subscribe<&SowerPointSystem::OnSpawnedEntity>(this);
    gameEvent->OnCarActivated.Subscribe<&SowerPointSystem::OnCarActivated>(this);
    gameEvent->OnCarDeactivated.Subscribe<&SowerPointSystem::OnCarDeactivated>(this);
    gameEvent->OnCarMoved.Subscribe<&SowerPointSystem::OnCarMoved>(this);
    gameEvent->OnUpgradeReceiverUpdated.Subscribe<&SowerPointSystem::OnUpgradeReceiverUpdated>(this);
}

void SowerPointSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    SowerPointComponent* sower = nullptr;
    if (!entity->TryGetComponent(sower)) {
        return;
    }
    // Reset first, so that it cannot undo the width applied below.
    sower->ResetRuntimeData();
    if (const UpgradeReceiverComponent* receiver = entity->GetComponent<UpgradeReceiverComponent>();
        receiver != nullptr && receiver->harvestStat != nullptr) {
        SetWidth(*sower, receiver->harvestStat->CurrentWidth());
    }
}

// The width goes straight into the x scale of widthParent: 2.5 gives a scale of (2.5, 1, 1).
void SowerPointSystem::SetWidth(SowerPointComponent& sower, float width) {
    sower.currentWidth = width;
    sower.widthParent->SetLocalScale({width, 1.0f, 1.0f});
}

void SowerPointSystem::StartSowing(SowerPointComponent& sower) {
    // The flag changes before the event goes out, so listeners see the new state.
    sower.isSowing = true;
    gameEvent->OnStartSowing(&sower);
}

void SowerPointSystem::StopSowing(SowerPointComponent& sower) {
    sower.isSowing = false;
    gameEvent->OnStopSowing(&sower);
}

void SowerPointSystem::OnCarActivated(Orvane::Entity* entity) {
    if (SowerPointComponent* sower = entity->GetComponent<SowerPointComponent>()) {
        StartSowing(*sower);
    }
}

void SowerPointSystem::OnCarDeactivated(Orvane::Entity* entity) {
    if (SowerPointComponent* sower = entity->GetComponent<SowerPointComponent>()) {
        StopSowing(*sower);
    }
}

void SowerPointSystem::OnCarMoved(CarMovementComponent* car, glm::vec2 position) {
    (void)position;
    Orvane::Entity* vehicle = car->owner();
    entityManager->Foreach<SowerPointGroup>([this, vehicle](SowerPointGroup& group) {
        if (group.entity == vehicle) {
            Sow(*group.data1);
        }
    });
}

// Plants at most one crop a call, so an area holding several free points fills over successive
// moves.
void SowerPointSystem::Sow(SowerPointComponent& sower) {
    if (!sower.isSowing) {
        return;
    }
    const auto [point, cropData] = gameEvent->GetSowablePointInRect(sower.rectArea);
    if (cropData == nullptr) {
        return;
    }
    sower.currentCropData = cropData;
    Orvane::Entity* crop = gameFunction->onSpawnEntityFromPool(cropData->Blueprint());
    if (crop == nullptr) {
        // The point was reserved for this crop; without giving it back it
        // would stay planted with nothing on it for the rest of the scene.
        gameEvent->OnSowablePointUnplanted(point);
        return;
    }
    // Raised before the crop is placed, so listeners to this event cannot rely on its position;
    // OnSow comes after placing.
    gameEvent->onSpawnedEntity(crop);
    crop->transform->SetPositionAndRotation(point->position(), point->rotation());
    crop->transform->SetParent(cropParent, true);
    if (CropComponent* record = crop->GetComponent<CropComponent>()) {
        // Set before OnSow, because SowablePointsSystem finds the point through sowedPoint and
        // ignores a crop without it.
        record->sowedPoint = point;
        gameEvent->OnSow(&sower, record);
    }
}

void SowerPointSystem::OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver) {
    const HarvestStat* stat = receiver->harvestStat;
    // Looks for the first entity that shares this stat and also has a sower. A receiver with the
    // same stat but no sower does not end the search, and the walk stops once one width is set.
    entityManager->ForeachIf<UpgradeReceiverGroup>([this, stat](UpgradeReceiverGroup& group) {
        SowerPointComponent* sower = group.entity->GetComponent<SowerPointComponent>();
        if (group.data1->harvestStat != stat || sower == nullptr) {
            return true;
        }
        SetWidth(*sower, stat->CurrentWidth());
        return false;
    });
}

}  // namespace Ploma
