/*
 * Registers a vehicle's lights and animator as required references, which CarAppearanceSystem uses
 * without a null test.
 */
#include "game/vehicles/CarAppearanceComponent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

// Empty because the component has no runtime fields; the system still calls it on spawn.
void CarAppearanceComponent::ResetRuntimeData() {}

void CarAppearanceComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<CarAppearanceComponent, Orvane::IComponent>("CarAppearanceComponent")
        .Required("lightsParent", &CarAppearanceComponent::lightsParent)
        .Required("tractorAnimator", &CarAppearanceComponent::tractorAnimator);
}

}  // namespace Ploma
