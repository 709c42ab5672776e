#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"

namespace Ploma {

// Removes each timed entity on the first frame more than its delay after
// its spawn, and hides it so the pool can hand it out again.
class SuicideSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    SuicideSystem() = default;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
};

}  // namespace Ploma
