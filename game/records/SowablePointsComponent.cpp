/*
 * Registers what can be authored on a plot: the point grid and the border's template and parent
 * are required, the rest is optional. Runtime state such as isBought, points and the rise timer is
 * left out of the registration.
 */
#include "game/records/SowablePointsComponent.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "game/records/PositionsArranger.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void SowablePointsComponent::RegisterType() {
    // plotBuyerActivationArea is of this type, so the type is registered ahead of the field.
    GeneralClasses::RectArea::RegisterType();
    Halden::TypeRegistry::Instance()
        .Register<SowablePointsComponent, Orvane::IComponent>("SowablePointsComponent")
        .Required("pointsParent", &SowablePointsComponent::pointsParent)
        .Required("plotBorderBlueprint", &SowablePointsComponent::plotBorderBlueprint)
        .Required("plotBorderParent", &SowablePointsComponent::plotBorderParent)
        .Field("grassesParent", &SowablePointsComponent::grassesParent)
        .Field("isInitiallyBought", &SowablePointsComponent::isInitiallyBought)
        .Field("isInitiallyHasNoBorder", &SowablePointsComponent::isInitiallyHasNoBorder)
        .Field("plotBuyerActivationArea", &SowablePointsComponent::plotBuyerActivationArea);
}

}  // namespace Ploma
