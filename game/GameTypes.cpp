#include "game/GameTypes.hpp"

#include "framework/ECSDefinition.hpp"
#include "framework/ECSRegistrar.hpp"
#include "framework/EntityComponent.hpp"
#include "framework/FadeLayer.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/assets/EngineTypes.hpp"

namespace Ploma {

void InstallGameTypes() {
    Halden::RegisterEngineTypes();
    Orvane::EntityComponent::RegisterType();
    Orvane::FadeLayer::RegisterType();
    GameManager::RegisterType();

    if (Orvane::ECSDefinition::IsInitialized()) {
        return;
    }
    // Component ids and group slots are handed out in this order. New types
    // go in their place in the list, not at the end.
    Orvane::ECSDefinition::SetRegistration([](Orvane::ECSRegistrar& reg) {
        (void)reg;
    });
}

}  // namespace Ploma
