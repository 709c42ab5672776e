#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

// Lights on and the animator in driving mode for the driven vehicle; lights
// off and parked mode for the others. Both changes fire the show trigger.
class CarAppearanceSystem : public Orvane::AGameSystem {
public:
    CarAppearanceSystem() = default;

    void SetupEvents() override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnCarActivated(Orvane::Entity* entity);
    void OnCarDeactivated(Orvane::Entity* entity);
    void Show(Orvane::Entity* entity, bool driven);

    int int_mode = 0;  // 0 parked, 1 driven
    int tri_show = 0;
};

}  // namespace Ploma
