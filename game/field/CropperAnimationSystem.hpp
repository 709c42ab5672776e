/*
 * Declares a system that hears of spawned entities and of croppers starting or stopping. Show
 * takes the new state as a bool, so one helper can serve both directions.
 */
#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class CropperComponent;

// Shows the cutter working ("boo_isCropping") while cropping is on.
class CropperAnimationSystem : public Orvane::AGameSystem {
public:
    CropperAnimationSystem() = default;

    void SetupEvents() override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnStartCropping(CropperComponent* cropper);
    void OnStopCropping(CropperComponent* cropper);
    void Show(CropperComponent* cropper, bool cropping) const;

    int boo_isCropping = 0;
};

}  // namespace Ploma
