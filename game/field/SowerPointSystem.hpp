#pragma once
#include <glm/vec2.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CarMovementComponent;
class SowerPointComponent;
class UpgradeReceiverComponent;

// Every physics step of the driven sower, plants one crop on a free point
// inside its area (spawned from the point's crop kind through the pool and
// placed under "Crop_Parent"); switches sowing with the vehicle and keeps
// the width on the harvest stat.
class SowerPointSystem : public Orvane::AGameSystem {
public:
    static constexpr const char* CROP_PARENT_NAME = "Crop_Parent";

    SowerPointSystem() = default;

    void SetupEvents() override;

    void SetWidth(SowerPointComponent& sower, float width);
    void StartSowing(SowerPointComponent& sower);
    void StopSowing(SowerPointComponent& sower);
    void Sow(SowerPointComponent& sower);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnCarActivated(Orvane::Entity* entity);
    void OnCarDeactivated(Orvane::Entity* entity);
    void OnCarMoved(CarMovementComponent* car, glm::vec2 position);
    void OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver);

    Halden::Transform* cropParent = nullptr;
};

}  // namespace Ploma
