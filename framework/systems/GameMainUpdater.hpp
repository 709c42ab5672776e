#pragma once
#include "framework/ecs/Fwd.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Orvane {

// Drives the master system from the frame loop: its frame phase once per
// rendered frame, its physics phase once per physics step. Added at run time
// and disabled until it is handed a master system.
class GameMainUpdater : public Halden::ComponentBase<GameMainUpdater, Halden::Behaviour> {
public:
    GameMainUpdater();
    // A copy starts disabled with no master system, like a new one.
    GameMainUpdater(const GameMainUpdater& other);
    GameMainUpdater& operator=(const GameMainUpdater&) = delete;

    MasterSystem* masterSystem = nullptr;  // not owned

    // Sets the master system and enables the updater.
    void Run(MasterSystem* master);

    void OnEnable() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;
};

}  // namespace Orvane
