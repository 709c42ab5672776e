#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class CarMovementComponent;
class CropMotionAffectorComponent;

// Hands out the scene's crop-motion affectors and tells when the driven
// vehicle's affector moved.
class CropMotionAffectorSystem : public Orvane::AGameSystem {
public:
    CropMotionAffectorSystem() = default;

    void SetupEvents() override;

    // Every affector in the entity manager's order, in a list reused by each
    // answer (valid until the next one).
    const std::vector<CropMotionAffectorComponent*>& GetCropMotionAffectors();

private:
    void OnCarMoved(CarMovementComponent* car, glm::vec2 position);

    std::vector<CropMotionAffectorComponent*> affectors_;
};

}  // namespace Ploma
