#include "game/GameTypes.hpp"

#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/ECSRegistrar.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/fade/FadeLayer.hpp"
#include "framework/services/sound/SpawnSoundComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/SettingsMenu.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarAppearanceGroup.hpp"
#include "game/vehicles/CarMovementGroup.hpp"
#include "game/vehicles/CarMovementVFXGroup.hpp"
#include "game/vehicles/CarSwitchAreaBumpGroup.hpp"
#include "game/vehicles/CarSwitchBumperGroup.hpp"
#include "game/vehicles/VehicleTypes.hpp"
#include "platform/assets/EngineTypes.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/UiImage.hpp"

namespace Ploma {

void InstallGameTypes() {
    Halden::RegisterEngineTypes();
    Orvane::EntityComponent::RegisterType();
    Orvane::FadeLayer::RegisterType();
    Orvane::SpawnSoundComponent::RegisterType();
    GameManager::RegisterType();
    SettingsMenu::RegisterType();
    RegisterVehicleTypes();
    Halden::TypeRegistry::Instance()
        .Register<VirtualPadUI, Halden::Component>("VirtualPadUI")
        .Required("stickImage", &VirtualPadUI::stickImage)
        .Required("paddleImage", &VirtualPadUI::paddleImage);

    if (Orvane::ECSDefinition::IsInitialized()) {
        return;
    }
    // Component ids and group slots are handed out in this order. New types
    // go in their place in the list, not at the end.
    Orvane::ECSDefinition::SetRegistration([](Orvane::ECSRegistrar& reg) {
        reg.Component<CameraComponent>();
        reg.Component<CarAppearanceComponent>();
        reg.Component<CarMovementComponent>();
        reg.Component<CarMovementVFXComponent>();
        reg.Component<CarSwitchAreaBumpComponent>();
        reg.Component<CarSwitchBumperComponent>();
        reg.Component<Orvane::SpawnSoundComponent>();

        reg.Group<CarAppearanceGroup>();
        reg.Group<CarMovementGroup>();
        reg.Group<CarMovementVFXGroup>();
        reg.Group<CarSwitchAreaBumpGroup>();
        reg.Group<CarSwitchBumperGroup>();
    });
}

}  // namespace Ploma
