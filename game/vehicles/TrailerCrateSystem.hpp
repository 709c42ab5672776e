#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"

namespace Ploma {

class TrailerCrateComponent;

// Prepares spawned crates and drives each crate's animator through its
// modes: the crops sway while the vehicle drives, rest while it stands, the
// crate jumps off the trailer and lands on the truck.
class TrailerCrateSystem : public Orvane::AGameSystem {
public:
    // Values of the crate animator's "int_mode".
    enum class CrateAnimation : int { Idle = 0, Move = 1, Jump = 2, Land = 3 };

    TrailerCrateSystem() = default;

    void SetupEvents() override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnStartBending(TrailerCrateComponent* crate);
    void OnStopBending(TrailerCrateComponent* crate);
    void OnJumpCrate(TrailerCrateComponent* crate);
    void OnLandCrate(TrailerCrateComponent* crate);
    void Play(const TrailerCrateComponent& crate, CrateAnimation mode) const;

    int int_mode = 0;
};

}  // namespace Ploma
