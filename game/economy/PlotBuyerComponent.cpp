/*
 * Registers the plot panel's component and puts its runtime state back to the start of a scene.
 * The registry fills in the authored pointers and a check vets buttonEC; ResetRuntimeData then
 * turns that reference into the button pointer that PlotBuyerSystem works through.
 */
#include "game/economy/PlotBuyerComponent.hpp"

#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/economy/PlotBuyerButtonComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WorldLabel.hpp"

namespace Ploma {

// Leaves activationArea alone, so the authored area stays until a plot's own area replaces it. It
// has to run before the plots are collected, since it empties the list, and before the first use
// of button.
void PlotBuyerComponent::ResetRuntimeData() {
    // The records are the field's: a reset forgets them rather than marking
    // owned plots unbought.
    plots.clear();
    button = buttonEC->ToEntity()->GetComponent<PlotBuyerButtonComponent>();
    Halden::Check(button != nullptr, "PlotBuyerComponent: buttonEC's entity has no PlotBuyerButtonComponent");
    plotToPeek = nullptr;
    isShowing = false;
    isForcedClose = false;
    isPeeking = false;
    peekTime = 0.0f;
}

void PlotBuyerComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<PlotBuyerComponent, Orvane::IComponent>("PlotBuyerComponent")
        .Check([](const PlotBuyerComponent& buyer, Halden::LoadContext& ctx) {
            // Applies the rule of the Check in ResetRuntimeData to the record, so the failure can
            // name the scene object. A null buttonEC is passed over here and left to the Required
            // entry below.
            if (buyer.buttonEC != nullptr &&
                buyer.buttonEC->FindRecord<PlotBuyerButtonComponent>() == nullptr) {
                Halden::PathScope scope(ctx, "buttonEC");
                ctx.Fail("PlotBuyerComponent: \"buttonEC\" names \"" + buyer.buttonEC->sceneObject()->name() +
                         "\", whose holder has no PlotBuyerButtonComponent record");
            }
        })
        .Required("buttonEC", &PlotBuyerComponent::buttonEC)
        .Required("animator", &PlotBuyerComponent::animator)
        .Required("canvasGroup", &PlotBuyerComponent::canvasGroup)
        .Required("closeButton", &PlotBuyerComponent::closeButton)
        .Field("priceSign", &PlotBuyerComponent::priceSign)
        .Field("priceSignText", &PlotBuyerComponent::priceSignText)
        .Field("activationArea", &PlotBuyerComponent::activationArea);
}

}  // namespace Ploma
