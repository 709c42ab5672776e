/*
 * Stacks harvested crops as crates on a trailer and hands the whole stack over to a pile when the
 * trailer is emptied. A harvest fills the top crate or spawns another above it; emptying moves the
 * list of crates into a jump animation, which OnUpdate advances until it finishes and its crates
 * are put away. A crate thus belongs either to the trailer's stack or to a running hand-over, and
 * several hand-overs can run while a new stack grows. Finished animations go to spareJumps for
 * reuse.
 */
#include "game/vehicles/TrailerContainerSystem.hpp"

#include <glm/vec3.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/TrailerContainerComponent.hpp"
#include "game/records/TrailerCrateComponent.hpp"
#include "game/records/TrailerOwnerComponent.hpp"
#include "game/vehicles/TrailerContainerGroup.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

using Jump = TrailerContainerComponent::JumpAnimationProperties;

void TrailerContainerSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&TrailerContainerSystem::OnSpawnedEntity>(this);
    gameEvent->OnHarvestCrop.Subscribe<&TrailerContainerSystem::OnHarvestCrop>(this);
    gameEvent->OnTrailerOwnerStartedMoving.Subscribe<&TrailerContainerSystem::OnTrailerOwnerStartedMoving>(
        this);
    gameEvent->OnTrailerOwnerStoppedMoving.Subscribe<&TrailerContainerSystem::OnTrailerOwnerStoppedMoving>(
        this);
    gameEvent->OnEmptyingTrailer.Subscribe<&TrailerContainerSystem::OnEmptyingTrailer>(this);
}

void TrailerContainerSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (TrailerContainerComponent* trailer = entity->GetComponent<TrailerContainerComponent>()) {
        trailer->ResetRuntimeData();
    }
}

void TrailerContainerSystem::OnHarvestCrop(CropComponent* crop, CropperComponent* cropper) {
    // A cropper whose entity has no trailer owner, or whose owner has no trailer attached,
    // harvests without loading anything.
    const TrailerOwnerComponent* owner = cropper->owner()->GetComponent<TrailerOwnerComponent>();
    if (owner != nullptr && owner->trailer != nullptr) {
        FillOrCreate(*owner->trailer, crop->cropData);
    }
}

void TrailerContainerSystem::FillOrCreate(TrailerContainerComponent& trailer, CropData* cropData) {
    // The top crate's own kind decides whether it has room.
    if (!trailer.crates.empty()) {
        TrailerCrateComponent* top = trailer.crates.back();
        // With a capacity of 10, a top crate at 9 goes to 10 and the harvest ends here; the next
        // harvest finds 10 < 10 false and goes on to a new crate. Lower crates are not looked at
        // again.
        if (top->currentFillCount < top->cropData->FillCountPerCrate()) {
            ++top->currentFillCount;
            return;
        }
    }
    Halden::Check(cropData != nullptr && cropData->HarvestedCropModel() != nullptr,
                  "TrailerContainerSystem: the harvested crop's kind names no crate template");
    Orvane::Entity* entity = gameFunction->onSpawnEntityFromPool(cropData->HarvestedCropModel());
    if (entity == nullptr) {
        return;  // the pool has said why
    }
    // Raised before the crate is placed, so what listeners do to a fresh entity comes ahead of the
    // parenting and local pose set below.
    gameEvent->onSpawnedEntity(entity);
    TrailerCrateComponent* crate = entity->GetComponent<TrailerCrateComponent>();
    Halden::Check(crate != nullptr, "TrailerContainerSystem: a crate template has no TrailerCrateComponent");
    // Chosen before the push, while back() is still the crate underneath. The first crate hangs on
    // the pivot and each later one on its predecessor's nextPos, so the stack is a chain of
    // parents.
    Halden::Transform* parent = trailer.crates.empty() ? trailer.modelPivot : trailer.crates.back()->nextPos;
    Halden::Transform& t = *entity->transform;
    t.SetParent(parent, true);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    trailer.crates.push_back(crate);
}

void TrailerContainerSystem::OnTrailerOwnerStartedMoving(TrailerOwnerComponent* owner) {
    if (owner->trailer == nullptr) {
        return;
    }
    // Crates already being handed over have left this list, so they get no bending events.
    for (TrailerCrateComponent* crate : owner->trailer->crates) {
        gameEvent->OnStartBendingHarvestedCrop(crate);
    }
}

void TrailerContainerSystem::OnTrailerOwnerStoppedMoving(TrailerOwnerComponent* owner) {
    if (owner->trailer == nullptr) {
        return;
    }
    for (TrailerCrateComponent* crate : owner->trailer->crates) {
        gameEvent->OnStopBendingHarvestedCrop(crate);
    }
}

void TrailerContainerSystem::OnEmptyingTrailer(TrailerContainerComponent* trailer, Halden::Transform* pile) {
    StartEmptying(*trailer, pile);
}

void TrailerContainerSystem::StartEmptying(TrailerContainerComponent& trailer, Halden::Transform* pile) {
    if (trailer.spareJumps.empty()) {
        trailer.spareJumps.emplace_back();
    }
    // An animation is taken from the spares, with one made just above if there are none. It may
    // have served an earlier hand-over, hence the Restart before its stages are filled in.
    trailer.jumpAnimations.push_back(std::move(trailer.spareJumps.back()));
    trailer.spareJumps.pop_back();
    Jump& jump = trailer.jumpAnimations.back();
    jump.Restart();
    const int n = static_cast<int>(trailer.crates.size());
    // These are copies, so clearing the trailer's list at the end does not take the crates from
    // the animation.
    jump.crates = trailer.crates;
    jump.jumpingStage.crates = trailer.crates;
    // The callbacks capture the bus and not the animation, because the animation object is itself
    // moved between the two lists.
    Orvane::GameEvent* bus = gameEvent;
    jump.jumpingStage.OnJump.push_back([bus](TrailerCrateComponent* crate) { bus->OnJumpCrate(crate); });
    jump.reparentingStage.newParent = pile;
    jump.landingStage.OnLand = [bus](TrailerCrateComponent* crate) { bus->OnLandCrate(crate); };
    TrailerContainerComponent* container = &trailer;
    jump.movingOutStage.delayUntilMovingOut = Jump::CalculateDelayUntilMovingOut(n);
    jump.movingOutStage.OnStartMovingOut = [bus, container] { bus->OnCratesPiledOnTruck(container); };
    // Counted from the same start as the moving-out delay: a delay of 2 with a
    // DELAY_START_TO_DESTROY of 1 would give 3.
    jump.destroyingStage.delayUntilDestroying =
        jump.movingOutStage.delayUntilMovingOut + Jump::DELAY_START_TO_DESTROY;
    // The crates are put away by the system once the hand-over reports finished.
    // Empty at once: the next harvested crop starts a new stack on the pivot.
    trailer.crates.clear();
}

void TrailerContainerSystem::RemoveAllCrates(const std::vector<TrailerCrateComponent*>& crates) {
    for (TrailerCrateComponent* crate : crates) {
        Orvane::Entity* entity = crate->owner();
        // Listeners are told first, while the crate still has its fill count and its place. Each
        // crate is then detached on its own, which breaks up the chain of parents, and its object
        // is switched off, not destroyed.
        gameEvent->onRemovedEntity(entity);
        crate->ResetRuntimeData();
        entity->transform->SetParent(nullptr, true);
        entity->sceneObject->SetActive(false);
    }
}

void TrailerContainerSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<TrailerContainerGroup>([this, deltaTime](TrailerContainerGroup& group) {
        TrailerContainerComponent& trailer = *group.data1;
        // Runs from the back so that erasing keeps the remaining indices valid: with three
        // animations, erasing index 1 moves the last into its place, already updated, and the loop
        // goes on to 0.
        for (std::size_t i = trailer.jumpAnimations.size(); i-- > 0;) {
            Jump& jump = trailer.jumpAnimations[i];
            jump.Update(deltaTime);
            if (jump.isFinished) {
                // The crates must be put away before the animation is moved to the spares, as the
                // move may leave its list empty.
                RemoveAllCrates(jump.crates);
                trailer.spareJumps.push_back(std::move(jump));
                trailer.jumpAnimations.erase(trailer.jumpAnimations.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // Every update puts the trailer back on height 0 and drops pitch and roll, keeping x, z
        // and heading: a position of (3, 0.4, 7) becomes (3, 0, 7).
        Halden::Transform& t = *group.entity->transform;
        glm::vec3 p = t.position();
        p.y = 0.0f;
        t.SetPosition(p);
        t.SetLocalEulerAngles(glm::vec3(0.0f, t.localEulerAngles().y, 0.0f));
    });
}

}  // namespace Ploma
