/*
 * Resets the upgrade panel's state and registers its scene links, of which only activationArea is
 * not required.
 */
#include "game/records/UpgradeUIComponent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Ploma {

// Clearing the list drops the pointers and does not destroy the buttons, so they have to be added
// again after a reset. A forced close is forgotten too.
void UpgradeUIComponent::ResetRuntimeData() {
    isShowing = false;
    isForcedClose = false;
    upgradeButtons.clear();
}

void UpgradeUIComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<UpgradeUIComponent, Orvane::IComponent>("UpgradeUIComponent")
        .Required("animator", &UpgradeUIComponent::animator)
        .Required("closeButton", &UpgradeUIComponent::closeButton)
        .Required("canvasGroup", &UpgradeUIComponent::canvasGroup)
        .Field("activationArea", &UpgradeUIComponent::activationArea);
}

}  // namespace Ploma
