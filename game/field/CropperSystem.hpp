#pragma once
#include <glm/vec2.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class CarMovementComponent;
class CropperComponent;
class UpgradeReceiverComponent;

// Switches the cropper on while its vehicle is driven and, every physics
// step of the driven cropper, asks the crops for the near test and, while
// cropping, the harvest; keeps its width on the harvest stat.
class CropperSystem : public Orvane::AGameSystem {
public:
    CropperSystem() = default;

    void SetupEvents() override;

    void SetWidth(CropperComponent& cropper, float width);
    void StartCropping(CropperComponent& cropper);
    void StopCropping(CropperComponent& cropper);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnCarActivated(Orvane::Entity* entity);
    void OnCarDeactivated(Orvane::Entity* entity);
    void OnCarMoved(CarMovementComponent* car, glm::vec2 position);
    void OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver);
};

}  // namespace Ploma
