/*
 * Registers the plot buy button with the type registry, so its pointers can be filled in by name.
 * The button, price text, animator and canvas group are marked required, and PlotBuyerSystem
 * dereferences those four without a null check; the other two are plain fields.
 */
#include "game/economy/PlotBuyerButtonComponent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

void PlotBuyerButtonComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<PlotBuyerButtonComponent, Orvane::IComponent>("PlotBuyerButtonComponent")
        .Field("title", &PlotBuyerButtonComponent::title)
        .Required("button", &PlotBuyerButtonComponent::button)
        .Required("priceText", &PlotBuyerButtonComponent::priceText)
        .Required("animator", &PlotBuyerButtonComponent::animator)
        .Required("canvasGroup", &PlotBuyerButtonComponent::canvasGroup)
        .Field("soldOutText", &PlotBuyerButtonComponent::soldOutText);
}

}  // namespace Ploma
