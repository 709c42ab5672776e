#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"

namespace Ploma {

// Counts every entry's time since its entity's spawn and runs an entry's
// callbacks once, on the first frame its time is past its delay.
class HaldenEventSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    HaldenEventSystem() = default;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
};

}  // namespace Ploma
