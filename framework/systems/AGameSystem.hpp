#pragma once
#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// Base of every system. The master system fills the shared references before
// the set-up step; a system added later gets them from whoever adds it.
class AGameSystem {
public:
    AGameSystem() = default;
    AGameSystem(const AGameSystem&) = delete;
    AGameSystem& operator=(const AGameSystem&) = delete;
    virtual ~AGameSystem();

    MasterSystem* masterSystem = nullptr;
    GameEvent* gameEvent = nullptr;
    GameFunction* gameFunction = nullptr;
    EntityManager* entityManager = nullptr;
    GameState* gameState = nullptr;

    // After every system is set up and the start-up entities are announced.
    virtual void Initialize() {}
    // The set-up step: subscribe handlers, answer queries, one-time work.
    virtual void SetupEvents() {}
    // When the master system tears its systems down.
    virtual void OnDestroy() {}
};

}  // namespace Orvane
