/*
 * Runs the timed hand-over of a crate stack and keeps storage ready for it. Each crate moves from
 * the jumping list through the reparenting queue to the landing queue, with callbacks along the
 * way, while two separate timers trigger the departure and the final removal. Whoever starts a
 * hand-over has to fill the crate lists, callbacks, first parent and both delays before the first
 * Update.
 */
#include "game/records/TrailerContainerComponent.hpp"

#include "framework/ecs/Entity.hpp"

#include "game/records/TrailerCrateComponent.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

using Jump = TrailerContainerComponent::JumpAnimationProperties;

float Jump::CalculateDelayUntilMovingOut(int crateCount) {
    // Ten crates give 10 * 0.05 + 1.45 = 1.95 s. Update does not call this; it compares against
    // the stored delayUntilMovingOut.
    return static_cast<float>(crateCount) * DELAY_REPARENT_TO_LAND + DELAY_NEXT_JUMP +
           DELAY_JUMP_TO_REPARENT + DELAY_REPARENT_TO_LAND + DELAY_START_TO_MOVE_OUT;
}

void Jump::Update(float deltaTime) {
    if (!jumpingStage.crates.empty()) {
        jumpingStage.time += deltaTime;
        // At most one crate leaves per call, and the overshoot is dropped with the reset. At 0.15
        // s a frame a crate therefore jumps every second frame, 0.3 s apart.
        if (jumpingStage.time > DELAY_NEXT_JUMP) {
            jumpingStage.time = 0.0f;
            TrailerCrateComponent* crate = jumpingStage.crates.back();
            jumpingStage.crates.pop_back();
            for (const CrateAction& action : jumpingStage.OnJump) {
                action(crate);
            }
            // Then the crate waits to be attached to the pile.
            reparentingStage.crates.push_back(crate);
            reparentingStage.canUpdate = true;
        }
    }
    // A crate queued just above is already seen here, so this frame's time counts towards its
    // wait. The clock belongs to the queue, not to the crate: crates arrive faster (0.2 s) than
    // they are attached (0.4 s), so they line up.
    if (reparentingStage.canUpdate && !reparentingStage.crates.empty()) {
        reparentingStage.time += deltaTime;
        if (reparentingStage.time > DELAY_JUMP_TO_REPARENT) {
            reparentingStage.time = 0.0f;
            TrailerCrateComponent* crate = reparentingStage.crates.front();
            reparentingStage.crates.erase(reparentingStage.crates.begin());
            Halden::Transform& t = *crate->owner()->transform;
            t.SetParent(reparentingStage.newParent, true);
            t.SetLocalEulerAngles(glm::vec3(0.0f));
            t.SetLocalPosition(glm::vec3(0.0f));
            if (reparentingStage.OnReparented) {
                reparentingStage.OnReparented(crate);
            }
            landingStage.crates.push_back(crate);
            landingStage.canUpdate = true;
            // Chains the pile: the next crate hangs from this one's nextPos. Set after
            // OnReparented, so that callback still finds the parent this crate was given.
            reparentingStage.newParent = crate->nextPos;
        }
    }
    if (landingStage.canUpdate && !landingStage.crates.empty()) {
        landingStage.time += deltaTime;
        if (landingStage.time > DELAY_REPARENT_TO_LAND) {
            landingStage.time = 0.0f;
            TrailerCrateComponent* crate = landingStage.crates.front();
            landingStage.crates.erase(landingStage.crates.begin());
            if (landingStage.OnLand) {
                landingStage.OnLand(crate);
            }
        }
    }
    // Fires once: the step that carries time past the delay also makes this condition false from
    // then on. With time and delay both 0, as after Restart, the first positive deltaTime fires
    // it.
    if (movingOutStage.time <= movingOutStage.delayUntilMovingOut) {
        movingOutStage.time += deltaTime;
        if (movingOutStage.time > movingOutStage.delayUntilMovingOut) {
            if (movingOutStage.OnStartMovingOut) {
                movingOutStage.OnStartMovingOut();
            }
        }
    }
    if (destroyingStage.time <= destroyingStage.delayUntilDestroying) {
        destroyingStage.time += deltaTime;
        if (destroyingStage.time > destroyingStage.delayUntilDestroying) {
            if (destroyingStage.OnDestroy) {
                destroyingStage.OnDestroy();
            }
            // Set even when no OnDestroy is given, and without looking at what the queues still
            // hold.
            isFinished = true;
        }
    }
}

void Jump::Restart() {
    jumpingStage.crates.clear();
    jumpingStage.time = 0.0f;
    jumpingStage.OnJump.clear();
    reparentingStage.crates.clear();
    reparentingStage.time = 0.0f;
    reparentingStage.newParent = nullptr;
    reparentingStage.OnReparented = nullptr;
    reparentingStage.canUpdate = false;
    landingStage.crates.clear();
    landingStage.time = 0.0f;
    landingStage.OnLand = nullptr;
    landingStage.canUpdate = false;
    // These two hold no lists, so assigning fresh values is enough to clear times, delays and
    // callbacks. The vectors above are cleared instead, because clear keeps their capacity.
    movingOutStage = {};
    destroyingStage = {};
    crates.clear();
    isFinished = false;
}

void Jump::Reserve(std::size_t crateCount) {
    jumpingStage.crates.reserve(crateCount);
    jumpingStage.OnJump.reserve(1);
    reparentingStage.crates.reserve(crateCount);
    landingStage.crates.reserve(crateCount);
    crates.reserve(crateCount);
}

int TrailerContainerComponent::CropCount() const {
    int count = 0;
    for (const TrailerCrateComponent* crate : crates) {
        // Each entry is dereferenced, so the stack must hold no null; an empty stack counts 0.
        count += crate->currentFillCount;
    }
    return count;
}

void TrailerContainerComponent::ResetRuntimeData() {
    // Beyond any stack the capacity upgrades allow; a larger one grows once.
    constexpr std::size_t CRATES = 48;
    constexpr std::size_t HANDOVERS = 2;
    crates.clear();
    crates.reserve(CRATES);
    jumpAnimations.reserve(HANDOVERS);
    spareJumps.reserve(HANDOVERS);
    // Running and spare hand-overs count together: with one still running and no spares, a single
    // spare is added, and a repeated reset adds none.
    while (spareJumps.size() + jumpAnimations.size() < HANDOVERS) {
        spareJumps.emplace_back().Reserve(CRATES);
    }
}

void TrailerContainerComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<TrailerContainerComponent, Orvane::IComponent>("TrailerContainerComponent")
        .Required("modelPivot", &TrailerContainerComponent::modelPivot);
}

}  // namespace Ploma
