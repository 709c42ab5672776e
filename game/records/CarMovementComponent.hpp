#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ecs/IComponent.hpp"
#include "platform/physics/Fwd.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

// A drivable vehicle; the entity's own object is the body.
class CarMovementComponent : public Orvane::IComponent {
public:
    // External Components
    Halden::Rigidbody* rb = nullptr;
    // Pivots of the steered front wheels.
    std::vector<Halden::Transform*> frontWheelParents;
    // Every wheel that spins, steered ones included.
    std::vector<Halden::Transform*> wheels;

    // Properties
    bool isInitiallyActive = true;
    // Speed units: see CarMovementSystem for how they become a velocity.
    float initialMoveSpeed = 600.0f;
    // Fraction of the way to the pad direction per second.
    float rotateSpeed = 10.0f;
    // Ramp rise per second; it falls twice as fast.
    float accelerationSpeed = 1.0f;
    // Degrees per physics step per unit of speed.
    float wheelSpinSpeed = 50.0f;

    // Runtime Data
    bool isActive = true;
    // Throttle: length of the last non-zero pad direction, 0..1.
    float motorForceMultiplier = 0.0f;
    // Bought speed, added to initialMoveSpeed.
    std::int32_t motorForceIncrement = 0;
    float currentAccelerationScale = 0.0f;
    glm::vec2 currentMoveDirection{0.0f};
    float resetRotationTime = 0.0f;

    // The owner's position on the ground plane, (x, z).
    glm::vec2 Pos() const;

    // Leaves the throttle and direction alone: a pooled vehicle keeps what it last had.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
