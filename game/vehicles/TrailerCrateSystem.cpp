/*
 * Turns crate events into values of one animator parameter, "int_mode", and leaves the motion
 * itself to the animator's controller. SetupEvents has to run first, because it computes the
 * parameter id that Play hands to the animator. Each handler then passes through Play.
 */
#include "game/vehicles/TrailerCrateSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/TrailerCrateComponent.hpp"
#include "platform/animation/Animator.hpp"

namespace Ploma {

void TrailerCrateSystem::SetupEvents() {
    int_mode = Halden::Animator::StringToHash("int_mode");
    gameEvent->onSpawnedEntity.Subscribe<&TrailerCrateSystem::OnSpawnedEntity>(this);
    gameEvent->OnStartBendingHarvestedCrop.Subscribe<&TrailerCrateSystem::OnStartBending>(this);
    gameEvent->OnStopBendingHarvestedCrop.Subscribe<&TrailerCrateSystem::OnStopBending>(this);
    gameEvent->OnJumpCrate.Subscribe<&TrailerCrateSystem::OnJumpCrate>(this);
    gameEvent->OnLandCrate.Subscribe<&TrailerCrateSystem::OnLandCrate>(this);
}

void TrailerCrateSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (TrailerCrateComponent* crate = entity->GetComponent<TrailerCrateComponent>()) {
        // The reset comes before the first Play, so a crate begins from fresh runtime data and in
        // the Move mode.
        crate->ResetRuntimeData();
        Play(*crate, CrateAnimation::Move);
    }
}

void TrailerCrateSystem::OnStartBending(TrailerCrateComponent* crate) {
    Play(*crate, CrateAnimation::Move);
}

void TrailerCrateSystem::OnStopBending(TrailerCrateComponent* crate) {
    Play(*crate, CrateAnimation::Idle);
}

void TrailerCrateSystem::OnJumpCrate(TrailerCrateComponent* crate) {
    Play(*crate, CrateAnimation::Jump);
}

void TrailerCrateSystem::OnLandCrate(TrailerCrateComponent* crate) {
    Play(*crate, CrateAnimation::Land);
}

// SetInteger ignores an unchanged value, so asking for Move twice in a row does not restart the
// sway.
void TrailerCrateSystem::Play(const TrailerCrateComponent& crate, CrateAnimation mode) const {
    crate.animator->SetInteger(int_mode, static_cast<int>(mode));
}

}  // namespace Ploma
