#pragma once
#include <glm/vec2.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IFixedUpdateSystem.hpp"

namespace Ploma {

class CarMovementComponent;
class CarMovementGroup;
class MovementStat;
class UpgradeReceiverComponent;

// Drives the player's vehicle from the virtual pad, in the physics step.
//
// Each step, for every active vehicle: the acceleration ramp rises while the
// throttle is above 0.01 and falls twice as fast otherwise (clamped to 0..1);
// the body's velocity is
//     forward × (initialMoveSpeed + motorForceIncrement)
//             × (motorForceMultiplier + currentAccelerationScale) × 0.5 × deltaTime,
// so the defaults at full deflection and a full ramp make 12 units/s with a
// 0.02 s step; body and front wheels turn toward the pad direction without
// changing pitch; the wheels spin with the speed; the body is levelled once
// more than RESET_ROTATION_PERIOD has passed; and OnCarMoved reports where
// the vehicle is, standing or not.
//
// Touching the pad makes the body dynamic and leaves the throttle at 0, so
// the vehicle creeps on what is left of the ramp until the stick moves;
// releasing it makes the body kinematic (the vehicle halts) and zeroes the
// throttle.
class CarMovementSystem : public Orvane::AGameSystem, public Orvane::IFixedUpdateSystem {
public:
    // Seconds between levellings of the body.
    static constexpr float RESET_ROTATION_PERIOD = 1.0f;

    CarMovementSystem() = default;

    void SetupEvents() override;
    void OnFixedUpdate(float deltaTime) override;

    // The stat's base speed and bought increment become the vehicle's.
    static void UpdateByStat(CarMovementComponent& car, const MovementStat& stat);

private:
    void Activate(CarMovementComponent& car);
    // Leaves the body's kinematic flag as it is.
    void Deactivate(CarMovementComponent& car);
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnVirtualPadActivated(glm::vec2 direction);
    void OnVirtualPadDeactivated(glm::vec2 direction);
    void OnVirtualPadMoved(glm::vec2 direction);
    void OnCarSwitchInto(Orvane::Entity* entity);
    void OnCarSwitchOutOf(Orvane::Entity* entity);
    // Every vehicle sharing the receiver's MovementStat takes the new speed.
    void OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver);

    void StartMoving(Orvane::Entity* entity);
    void EndMoving(Orvane::Entity* entity);
    void Move(Orvane::Entity* entity, glm::vec2 direction);
    void UpdateVehicle(CarMovementGroup& group, float deltaTime);
};

}  // namespace Ploma
