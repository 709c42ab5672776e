#pragma once
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CropComponent;
class CropData;
class CropperComponent;
class TrailerContainerComponent;
class TrailerCrateComponent;
class TrailerOwnerComponent;

// Piles a crate step on the trailer for every harvested crop, hands the
// stack over to the truck with its timed jumps, and keeps trailers level.
class TrailerContainerSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    TrailerContainerSystem() = default;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    // Fills the top crate one step, or puts a new crate of the kind on top.
    void FillOrCreate(TrailerContainerComponent& trailer, CropData* cropData);
    // Hands the whole stack to a new choreography onto `pile`; the trailer is empty at once.
    void StartEmptying(TrailerContainerComponent& trailer, Halden::Transform* pile);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnHarvestCrop(CropComponent* crop, CropperComponent* cropper);
    void OnTrailerOwnerStartedMoving(TrailerOwnerComponent* owner);
    void OnTrailerOwnerStoppedMoving(TrailerOwnerComponent* owner);
    void OnEmptyingTrailer(TrailerContainerComponent* trailer, Halden::Transform* pile);
    void RemoveAllCrates(const std::vector<TrailerCrateComponent*>& crates);
};

}  // namespace Ploma
