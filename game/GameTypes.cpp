#include "game/GameTypes.hpp"

#include "framework/ECSDefinition.hpp"
#include "framework/ECSRegistrar.hpp"
#include "framework/EntityComponent.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "platform/assets/EngineTypes.hpp"
#include "platform/assets/TypeRegistry.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiTypes.hpp"

namespace Ploma {

void InstallGameTypes() {
    Halden::RegisterEngineTypes();
    Orvane::EntityComponent::RegisterType();
    Halden::RegisterUiTypes();

    Halden::TypeRegistry::Instance()
        .Register<VirtualPadUI, Halden::Component>("VirtualPadUI")
        .Required("stickImage", &VirtualPadUI::stickImage)
        .Required("paddleImage", &VirtualPadUI::paddleImage);

    if (Orvane::ECSDefinition::IsInitialized()) {
        return;
    }
    // Component ids and group slots are handed out in this order. New types
    // go in their place in the list, not at the end.
    Orvane::ECSDefinition::SetRegistration([](Orvane::ECSRegistrar& reg) { (void)reg; });
}

}  // namespace Ploma
