#pragma once
#include "framework/ecs/IComponent.hpp"
#include "game/records/RectArea.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {
class Animator;
}  // namespace Halden

namespace Ploma {

// What the truck's drive goes through: out with the crates, then back.
enum class TruckAnimationState : int { IdleToOut = 0, OutToIdle = 1, Idle = 2 };

// The selling area by the truck, the truck's animator and the point on the
// truck where sold crates pile up and the money starts flying.
class HarvestSellUIComponent : public Orvane::IComponent {
public:
    // Properties
    GeneralClasses::RectArea activationArea;
    Halden::Animator* truck = nullptr;
    Halden::Transform* truckPilePivot = nullptr;

    // Runtime Data
    bool isShowing = false;
    float truckAnimationTime = 0.0f;
    TruckAnimationState truckAnimationState = TruckAnimationState::Idle;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
