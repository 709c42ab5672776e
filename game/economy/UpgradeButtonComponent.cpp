/*
 * Gives an upgrade button its starting caption and price, and registers its references for scene
 * data.
 */
#include "game/economy/UpgradeButtonComponent.hpp"

#include <string>

#include "game/economy/Upgrade.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

namespace Ploma {

// Needs upgradeData, title and priceText to be set, as it uses them untested; all three are
// registered as Required.
void UpgradeButtonComponent::ResetRuntimeData() {
    title->SetKey(upgradeData->DisplayName());
    // The same amount as GetPriceIncremented(0), so a vehicle with saved purchases needs its label
    // rewritten later.
    priceText->SetKey("format.price", {std::to_string(upgradeData->InitialPrice())});
}

void UpgradeButtonComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<UpgradeButtonComponent, Orvane::IComponent>("UpgradeButtonComponent")
        .Required("upgradeData", &UpgradeButtonComponent::upgradeData)
        .Required("title", &UpgradeButtonComponent::title)
        .Required("button", &UpgradeButtonComponent::button)
        .Required("priceText", &UpgradeButtonComponent::priceText)
        .Required("animator", &UpgradeButtonComponent::animator)
        .Required("canvasGroup", &UpgradeButtonComponent::canvasGroup);
}

}  // namespace Ploma
