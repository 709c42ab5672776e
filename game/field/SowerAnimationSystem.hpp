#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class SowerPointComponent;

// Shows the drill working ("boo_isSowing") while sowing is on.
class SowerAnimationSystem : public Orvane::AGameSystem {
public:
    SowerAnimationSystem() = default;

    void SetupEvents() override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnStartSowing(SowerPointComponent* sower);
    void OnStopSowing(SowerPointComponent* sower);
    void Show(SowerPointComponent* sower, bool sowing) const;

    int boo_isSowing = 0;
};

}  // namespace Ploma
