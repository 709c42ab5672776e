#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class CarMovementComponent;
class CropComponent;
class CropperComponent;
class HarvestCollectorComponent;
class HarvestSellUIComponent;
class TrailerContainerComponent;
class TrailerOwnerComponent;

// Spawns each harvesting vehicle's trailer, shows it at the first harvested
// crop and hides it once it is empty again; relays the vehicle's starts,
// stops and sales to the trailer.
class TrailerOwnerSystem : public Orvane::AGameSystem {
public:
    TrailerOwnerSystem() = default;

    void SetupEvents() override;

    void ShowTrailer(TrailerOwnerComponent& owner) const;
    void HideTrailer(TrailerOwnerComponent& owner) const;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnHarvestCrop(CropComponent* crop, CropperComponent* cropper);
    void OnCarStartedMoving(CarMovementComponent* car);
    void OnCarStoppedMoving(CarMovementComponent* car);
    void OnEmptyHarvestCollector(HarvestCollectorComponent* collector, HarvestSellUIComponent* seller);
    void OnCratesPiledOnTruck(TrailerContainerComponent* trailer);
    bool HasTrailer(Orvane::Entity* entity) const;

    int boo_show = 0;
};

}  // namespace Ploma
