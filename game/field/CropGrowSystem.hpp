#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"

namespace Ploma {

// Counts each crop's growth time every frame, announces the growth ratio
// while it grows and, one frame after the last growth step, that it is fully
// grown; answers whether any crop is fully grown.
class CropGrowSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    CropGrowSystem() = default;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    bool HasFullyGrownCrop();

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
};

}  // namespace Ploma
