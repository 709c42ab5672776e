/*
 * Sets a border's icon from its plot's crop kind and describes the component to the type registry.
 */
#include "game/field/PlotBorderComponent.hpp"

#include "game/records/CropData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/render/SpriteDisplay.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {

void PlotBorderComponent::ResetRuntimeData() {
    if (cropData != nullptr && iconSR != nullptr) {
        iconSR->SetSprite(cropData->Icon());
    }
}

void PlotBorderComponent::RegisterType() {
    auto& registry = Halden::TypeRegistry::Instance();
    // The names are what authored data may use, and the numbers have to match the enum in the
    // header.
    registry.RegisterEnum<AnimationMode>("PlotBorderComponent.AnimationMode",
                                         {{"Show", 0}, {"ForSale", 1}, {"FlyAway", 2}});
    // cropData is left out because it is runtime data, filled in by code and not authored.
    registry.Register<PlotBorderComponent, Orvane::IComponent>("PlotBorderComponent")
        .Required("animator", &PlotBorderComponent::animator)
        .Required("iconSR", &PlotBorderComponent::iconSR)
        .Field("initialAnimation", &PlotBorderComponent::initialAnimation);
}

}  // namespace Ploma
