/*
 * Links a vehicle entity to its trailer and translates vehicle events into trailer events.
 * Spawning resolves the trailer component and stores it in the owner; the later handlers look up
 * the owner on the entity behind the event and ignore entities without one. The flag isShowing
 * mirrors the animator's "boo_show" and also answers the HasTrailer query, so both are changed
 * together.
 */
#include "game/vehicles/TrailerOwnerSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/TrailerContainerComponent.hpp"
#include "game/records/TrailerOwnerComponent.hpp"
#include "game/vehicles/TrailerOwnerGroup.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"

namespace Ploma {

void TrailerOwnerSystem::SetupEvents() {
    // The id is computed before the subscriptions, so no handler can use boo_show while it is
    // still 0.
    boo_show = Halden::Animator::StringToHash("boo_show");
    gameEvent->onSpawnedEntity.Subscribe<&TrailerOwnerSystem::OnSpawnedEntity>(this);
    gameEvent->OnHarvestCrop.Subscribe<&TrailerOwnerSystem::OnHarvestCrop>(this);
    gameEvent->OnCarStartedMoving.Subscribe<&TrailerOwnerSystem::OnCarStartedMoving>(this);
    gameEvent->OnCarStoppedMoving.Subscribe<&TrailerOwnerSystem::OnCarStoppedMoving>(this);
    gameEvent->OnEmptyHarvestCollector.Subscribe<&TrailerOwnerSystem::OnEmptyHarvestCollector>(this);
    gameEvent->OnCratesPiledOnTruck.Subscribe<&TrailerOwnerSystem::OnCratesPiledOnTruck>(this);
    gameEvent->HasTrailer.Answer<&TrailerOwnerSystem::HasTrailer>(this);
}

void TrailerOwnerSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    TrailerOwnerComponent* owner = entity->GetComponent<TrailerOwnerComponent>();
    if (owner == nullptr) {
        return;
    }
    owner->ResetRuntimeData();
    // The trailer is a separate entity that the owner refers to through one of its components; its
    // container is looked up once here and reused by the sale and hide handlers.
    Orvane::Entity* trailerEntity = owner->trailerEntityComponent->ToEntity();
    owner->trailer = trailerEntity->GetComponent<TrailerContainerComponent>();
    Halden::Check(owner->trailer != nullptr,
                  "TrailerOwnerSystem: the trailer holder has no TrailerContainerComponent");
    Halden::Check(owner->trailerAnimator != nullptr, "TrailerOwnerSystem: the trailer has no Animator");
    // This system listens to the same event, so the trailer entity comes back to OnSpawnedEntity
    // and stops at the null test unless it is an owner too. The link in owner->trailer is already
    // set by then.
    gameEvent->onSpawnedEntity(trailerEntity);
    // The trailer starts out counted as hidden, so hiding it would change
    // nothing: put the animator into the hidden state explicitly.
    owner->isShowing = false;
    owner->trailerAnimator->SetBool(boo_show, false);
}

void TrailerOwnerSystem::OnHarvestCrop(CropComponent* crop, CropperComponent* cropper) {
    (void)crop;
    if (TrailerOwnerComponent* owner = cropper->owner()->GetComponent<TrailerOwnerComponent>()) {
        ShowTrailer(*owner);
    }
}

void TrailerOwnerSystem::OnCarStartedMoving(CarMovementComponent* car) {
    if (TrailerOwnerComponent* owner = car->owner()->GetComponent<TrailerOwnerComponent>()) {
        gameEvent->OnTrailerOwnerStartedMoving(owner);
    }
}

void TrailerOwnerSystem::OnCarStoppedMoving(CarMovementComponent* car) {
    if (TrailerOwnerComponent* owner = car->owner()->GetComponent<TrailerOwnerComponent>()) {
        gameEvent->OnTrailerOwnerStoppedMoving(owner);
    }
}

void TrailerOwnerSystem::OnEmptyHarvestCollector(HarvestCollectorComponent* collector,
                                                 HarvestSellUIComponent* seller) {
    if (TrailerOwnerComponent* owner = collector->owner()->GetComponent<TrailerOwnerComponent>()) {
        gameEvent->OnEmptyingTrailer(owner->trailer, seller->truckPilePivot);
    }
}

// The event names only the trailer, so the owner is found by comparing the trailer of each one in
// the group.
void TrailerOwnerSystem::OnCratesPiledOnTruck(TrailerContainerComponent* trailer) {
    entityManager->Foreach<TrailerOwnerGroup>([this, trailer](TrailerOwnerGroup& group) {
        TrailerOwnerComponent& owner = *group.data1;
        // Crops harvested during the hand-over are a new load on the trailer:
        // it stays in sight until it is empty.
        if (owner.trailer == trailer && trailer->crates.empty()) {
            HideTrailer(owner);
        }
    });
}

// True only while the trailer is in sight: an owner whose trailer is hidden gets false, as does a
// null entity.
bool TrailerOwnerSystem::HasTrailer(Orvane::Entity* entity) const {
    const TrailerOwnerComponent* owner =
        entity != nullptr ? entity->GetComponent<TrailerOwnerComponent>() : nullptr;
    return owner != nullptr && owner->isShowing;
}

// Called for every harvested crop, so the early return leaves all but the first call without
// effect.
void TrailerOwnerSystem::ShowTrailer(TrailerOwnerComponent& owner) const {
    if (owner.isShowing) {
        return;
    }
    owner.isShowing = true;
    owner.trailerAnimator->SetBool(boo_show, true);
}

void TrailerOwnerSystem::HideTrailer(TrailerOwnerComponent& owner) const {
    if (!owner.isShowing) {
        return;
    }
    owner.isShowing = false;
    owner.trailerAnimator->SetBool(boo_show, false);
}

}  // namespace Ploma
