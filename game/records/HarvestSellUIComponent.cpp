/*
 * Returns the selling area's display state to hidden, with the truck idle at time 0, and registers
 * the authored references.
 */
#include "game/records/HarvestSellUIComponent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

// Only the bookkeeping is reset; the animator itself is not touched, so a pose it already shows is
// not changed from here.
void HarvestSellUIComponent::ResetRuntimeData() {
    isShowing = false;
    truckAnimationTime = 0.0f;
    truckAnimationState = TruckAnimationState::Idle;
}

void HarvestSellUIComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<HarvestSellUIComponent, Orvane::IComponent>("HarvestSellUIComponent")
        .Field("activationArea", &HarvestSellUIComponent::activationArea)
        .Required("truck", &HarvestSellUIComponent::truck)
        .Required("truckPilePivot", &HarvestSellUIComponent::truckPilePivot);
}

}  // namespace Ploma
