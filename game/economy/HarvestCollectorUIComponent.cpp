/*
 * Registers the load label's component with the type registry under the names given here. The
 * animator and the text are required, while the two colours are plain fields whose defaults,
 * yellow and red, stand in the header.
 */
#include "game/economy/HarvestCollectorUIComponent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

void HarvestCollectorUIComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<HarvestCollectorUIComponent, Orvane::IComponent>("HarvestCollectorUIComponent")
        .Required("animator", &HarvestCollectorUIComponent::animator)
        .Required("text", &HarvestCollectorUIComponent::text)
        .Field("initialTextColor", &HarvestCollectorUIComponent::initialTextColor)
        .Field("fullTextColor", &HarvestCollectorUIComponent::fullTextColor);
}

}  // namespace Ploma
