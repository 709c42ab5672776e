#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"

namespace Halden {
class Animator;
}  // namespace Halden

namespace Ploma {

class TrailerContainerComponent;

// On the harvesting vehicle: the trailer it tows, spawned with it and shown
// while the trailer carries a load.
class TrailerOwnerComponent : public Orvane::IComponent {
public:
    // Properties
    Orvane::EntityComponent* trailerEntityComponent = nullptr;

    // Auto Set Components: found when the vehicle is spawned.
    TrailerContainerComponent* trailer = nullptr;
    Halden::Animator* trailerAnimator = nullptr;

    // Runtime Data
    bool isShowing = false;

    // Looks up the trailer's animator; the show state is left alone.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
