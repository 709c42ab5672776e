/*
 * Drives vehicles from the virtual pad in two stages. Pad events write the throttle, direction and
 * kinematic flag into the player tractor's component, and each fixed step turns those into
 * velocity, heading and wheel spin. The isActive flag gates both stages; it is set at spawn or on
 * a switch between vehicles. Upgrades enter through UpdateByStat, which replaces the two speed
 * values the step adds together.
 */
#include "game/vehicles/CarMovementSystem.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "game/records/UpgradeReceiverGroup.hpp"
#include "game/vehicles/CarMovementGroup.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {
namespace {

// Below this squared length a pad direction counts as no direction.
constexpr float ZERO_DIRECTION_SQR = 1e-10f;
// A throttle at or below this lets the ramp run down.
constexpr float THROTTLE_DEAD_ZONE = 0.01f;

// The limit is on the square, so it stands for a length of 1e-5. Callers use this to keep a zero
// vector away from the normalize in LookRotation.
bool IsZero(glm::vec2 direction) {
    return glm::dot(direction, direction) < ZERO_DIRECTION_SQR;
}

// The rotation whose forward is `direction` and whose up is as close to `up` as it can be.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    const glm::vec3 forward = glm::normalize(direction);
    // With up (0, 1, 0) and forward (0, 0, 1) this gives right (1, 0, 0).
    glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking straight along `up`: any right will do.
        right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
        if (glm::dot(right, right) < 1e-12f) {
            // Reached when forward lies along the z axis too, to which the x axis is
            // perpendicular.
            right = glm::vec3(1.0f, 0.0f, 0.0f);
        }
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    // The matrix takes columns, so x, y and z map to right, up and forward.
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

// Normalised linear interpolation along the shorter way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round.
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return glm::normalize(from * (1.0f - t) + to * t);
}

// Turns `transform` part of the way toward the ground direction without
// touching its pitch: collisions may tilt a body, turning must not.
void TurnToward(Halden::Transform& transform, glm::vec2 direction, float t) {
    // Read before the turn, because the blend below may change it.
    const float pitch = transform.localEulerAngles().x;
    const glm::quat look = LookRotation(glm::vec3(direction.x, 0.0f, direction.y), transform.up());
    transform.SetRotation(Nlerp(transform.rotation(), look, std::clamp(t, 0.0f, 1.0f)));
    const glm::vec3 turned = transform.localEulerAngles();
    // Yaw and roll come from the turn; only the pitch is put back.
    transform.SetLocalEulerAngles(glm::vec3(pitch, turned.y, turned.z));
}

}  // namespace

void CarMovementSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CarMovementSystem::OnSpawnedEntity>(this);
    gameEvent->OnVirtualPadActivated.Subscribe<&CarMovementSystem::OnVirtualPadActivated>(this);
    gameEvent->OnVirtualPadDeactivated.Subscribe<&CarMovementSystem::OnVirtualPadDeactivated>(this);
    gameEvent->OnVirtualPadMoved.Subscribe<&CarMovementSystem::OnVirtualPadMoved>(this);
    gameEvent->OnCarSwitchInto.Subscribe<&CarMovementSystem::OnCarSwitchInto>(this);
    gameEvent->OnCarSwitchOutOf.Subscribe<&CarMovementSystem::OnCarSwitchOutOf>(this);
    gameEvent->OnUpgradeReceiverUpdated.Subscribe<&CarMovementSystem::OnUpgradeReceiverUpdated>(this);
}

void CarMovementSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    CarMovementComponent* car = nullptr;
    if (!entity->TryGetComponent(car)) {
        return;
    }
    // The reset comes before Activate so that it cannot undo the flag set there.
    car->ResetRuntimeData();
    if (car->isInitiallyActive) {
        Activate(*car);
    }
    UpgradeReceiverComponent* receiver = nullptr;
    if (entity->TryGetComponent(receiver) && receiver->movementStat != nullptr) {
        UpdateByStat(*car, *receiver->movementStat);
    }
}

void CarMovementSystem::UpdateByStat(CarMovementComponent& car, const MovementStat& stat) {
    car.initialMoveSpeed = static_cast<float>(stat.InitialMoveSpeed());
    car.motorForceIncrement = stat.CurrentMoveSpeedIncrement();
}

void CarMovementSystem::OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver) {
    const MovementStat* stat = receiver->movementStat;
    if (stat == nullptr) {
        return;
    }
    entityManager->Foreach<UpgradeReceiverGroup>([stat](UpgradeReceiverGroup& group) {
        CarMovementComponent* car = nullptr;
        // Compared by address: one upgrade reaches each vehicle whose receiver points at the same
        // stat object.
        if (group.data1->movementStat == stat && group.entity->TryGetComponent(car)) {
            UpdateByStat(*car, *stat);
        }
    });
}

void CarMovementSystem::Activate(CarMovementComponent& car) {
    // Set before the two events, so their handlers already see the car as active.
    car.isActive = true;
    gameEvent->OnCarStartedMoving(&car);
    gameEvent->OnCarActivated(car.owner());
}

void CarMovementSystem::Deactivate(CarMovementComponent& car) {
    car.isActive = false;
    gameEvent->OnCarStoppedMoving(&car);
    gameEvent->OnCarDeactivated(car.owner());
}

void CarMovementSystem::OnVirtualPadActivated(glm::vec2 direction) {
    (void)direction;
    // Starting frees the body and announces it; throttle and direction wait for the first move
    // event.
    StartMoving(gameEvent->GetPlayerTractor());
}

void CarMovementSystem::OnVirtualPadDeactivated(glm::vec2 direction) {
    (void)direction;
    EndMoving(gameEvent->GetPlayerTractor());
}

void CarMovementSystem::OnVirtualPadMoved(glm::vec2 direction) {
    Move(gameEvent->GetPlayerTractor(), direction);
}

void CarMovementSystem::OnCarSwitchInto(Orvane::Entity* entity) {
    if (CarMovementComponent* car = entity->GetComponent<CarMovementComponent>()) {
        Activate(*car);
    }
}

void CarMovementSystem::OnCarSwitchOutOf(Orvane::Entity* entity) {
    if (CarMovementComponent* car = entity->GetComponent<CarMovementComponent>()) {
        Deactivate(*car);
    }
}

void CarMovementSystem::StartMoving(Orvane::Entity* entity) {
    entityManager->Foreach<CarMovementGroup>([this, entity](CarMovementGroup& group) {
        CarMovementComponent& car = *group.data1;
        if (group.entity != entity || !car.isActive) {
            return;
        }
        car.rb->isKinematic = false;
        gameEvent->OnCarStartedMoving(&car);
    });
}

void CarMovementSystem::EndMoving(Orvane::Entity* entity) {
    entityManager->Foreach<CarMovementGroup>([this, entity](CarMovementGroup& group) {
        CarMovementComponent& car = *group.data1;
        if (group.entity != entity || !car.isActive) {
            return;
        }
        car.rb->isKinematic = true;
        // The car stays active, so UpdateVehicle keeps running and lets the acceleration ramp fall
        // step by step.
        car.motorForceMultiplier = 0.0f;
        gameEvent->OnCarStoppedMoving(&car);
    });
}

void CarMovementSystem::Move(Orvane::Entity* entity, glm::vec2 direction) {
    // A knob at the centre changes nothing: the car keeps its last direction and throttle until
    // another move or the release.
    if (IsZero(direction)) {
        return;
    }
    entityManager->Foreach<CarMovementGroup>([entity, direction](CarMovementGroup& group) {
        CarMovementComponent& car = *group.data1;
        if (group.entity != entity || !car.isActive) {
            return;
        }
        car.currentMoveDirection = direction;
        // The pad's vector is at most 1 long, so a half-pushed stick gives a throttle of 0.5.
        car.motorForceMultiplier = glm::length(direction);
    });
}

void CarMovementSystem::OnFixedUpdate(float deltaTime) {
    entityManager->Foreach<CarMovementGroup>(
        [this](CarMovementGroup& group, float dt) {
            if (group.data1->isActive) {
                UpdateVehicle(group, dt);
            }
        },
        deltaTime);
}

void CarMovementSystem::UpdateVehicle(CarMovementGroup& group, float deltaTime) {
    CarMovementComponent& car = *group.data1;
    Halden::Transform& body = *group.entity->transform;

    // With an acceleration of 0.5 and a step of 0.02 the rise is 0.01: a full ramp takes 100 steps
    // up and, at twice the rate, 50 down.
    const float rise = car.accelerationSpeed * deltaTime;
    const float ramp = car.motorForceMultiplier > THROTTLE_DEAD_ZONE
                           ? car.currentAccelerationScale + rise
                           : car.currentAccelerationScale - 2.0f * rise;
    car.currentAccelerationScale = std::clamp(ramp, 0.0f, 1.0f);

    const float speed = car.initialMoveSpeed + static_cast<float>(car.motorForceIncrement);
    // Throttle and ramp each reach 1, and the 0.5 below averages them. A throttle of 0.6 starts at
    // 0.3 of the speed and grows to 0.8; after a release from a full ramp the factor falls from
    // 0.5 to 0.
    const float force = car.motorForceMultiplier + car.currentAccelerationScale;
    // The step length is a factor of the velocity itself, so authored speeds depend on the fixed
    // step: 500 at full force and 0.02 gives 10. The forward axis is read before the turn below,
    // so the car moves along the heading it had when the step began.
    car.rb->velocity = body.forward() * (speed * force * 0.5f * deltaTime);

    // The direction outlives the release of the pad, so an unfinished turn goes on.
    if (!IsZero(car.currentMoveDirection)) {
        TurnToward(body, car.currentMoveDirection, car.rotateSpeed * deltaTime);
        for (Halden::Transform* pivot : car.frontWheelParents) {
            // Four times the body's rate, so the front wheels lead into the turn: where the body
            // blends by 0.1 a step, they blend by 0.4. TurnToward clamps the share at 1, so a high
            // rate cannot overshoot.
            TurnToward(*pivot, car.currentMoveDirection, car.rotateSpeed * 4.0f * deltaTime);
        }
    }

    // Per step on purpose: the authored spin rate was tuned against the fixed step.
    const float spin = glm::radians(glm::length(car.rb->velocity) * car.wheelSpinSpeed);
    for (Halden::Transform* wheel : car.wheels) {
        // Multiplied from the left because the axis is the wheel's right in world space.
        wheel->SetRotation(glm::angleAxis(spin, wheel->right()) * wheel->rotation());
    }

    car.resetRotationTime += deltaTime;
    if (car.resetRotationTime > RESET_ROTATION_PERIOD) {
        car.resetRotationTime = 0.0f;
        // Drops the pitch and roll that collisions leave behind and TurnToward does not level out;
        // the yaw stays, so the heading is unchanged.
        body.SetLocalEulerAngles(glm::vec3(0.0f, body.localEulerAngles().y, 0.0f));
    }

    // Sent on each step of an active car, even one standing still; the position is fetched only if
    // someone listens.
    if (gameEvent->OnCarMoved.handlerCount() > 0) {
        gameEvent->OnCarMoved(&car, car.Pos());
    }
}

}  // namespace Ploma
