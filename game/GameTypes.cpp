/*
 * Fills two separate registries: the type registry, which knows types and their fields by string,
 * and the ECS definition, which hands out component ids and group slots. The first half runs on
 * every call, the second only until the ECS definition is initialised. EntityManager later sizes
 * and indexes its chunks from the group list, so this has to run before a master system is built.
 */
#include "game/GameTypes.hpp"

#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/ECSRegistrar.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/fade/FadeLayer.hpp"
#include "framework/services/sound/SpawnSoundComponent.hpp"
#include "game/economy/BuyPlotGroup.hpp"
#include "game/economy/EconomyTypes.hpp"
#include "game/economy/HarvestCollectorGroup.hpp"
#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/economy/HarvestSellUISystem.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/MoneyContainerGroup.hpp"
#include "game/economy/PlotBuyerButtonComponent.hpp"
#include "game/economy/UpgradeButtonGroup.hpp"
#include "game/field/CropGroup.hpp"
#include "game/field/CropGrowGroup.hpp"
#include "game/field/CropMotionAffectorGroup.hpp"
#include "game/field/CropMotionGroup.hpp"
#include "game/field/CropTypes.hpp"
#include "game/field/CropVFXGroup.hpp"
#include "game/field/CropperAnimationGroup.hpp"
#include "game/field/CropperGroup.hpp"
#include "game/field/CropperVFXGroup.hpp"
#include "game/field/FieldTypes.hpp"
#include "game/field/PlotBorderGroup.hpp"
#include "game/field/SowablePointsGeneratorGroup.hpp"
#include "game/field/SowablePointsGroup.hpp"
#include "game/field/SowerAnimationGroup.hpp"
#include "game/field/SowerPointGroup.hpp"
#include "game/guidance/DebugCanvasGroup.hpp"
#include "game/guidance/GuidanceTypes.hpp"
#include "game/guidance/HaldenEventGroup.hpp"
#include "game/guidance/SuicideGroup.hpp"
#include "game/records/TutorialComponent.hpp"
#include "game/records/UpgradeReceiverGroup.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/SaveNotice.hpp"
#include "game/shell/SettingToggle.hpp"
#include "game/shell/SettingsMenu.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarAppearanceGroup.hpp"
#include "game/vehicles/CarMovementGroup.hpp"
#include "game/vehicles/CarMovementVFXGroup.hpp"
#include "game/vehicles/CarSwitchAreaBumpGroup.hpp"
#include "game/vehicles/CarSwitchBumperGroup.hpp"
#include "game/vehicles/TrailerContainerGroup.hpp"
#include "game/vehicles/TrailerCrateSystemGroup.hpp"
#include "game/vehicles/TrailerOwnerGroup.hpp"
#include "game/vehicles/VehicleTypes.hpp"
#include "platform/assets/EngineTypes.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/ui/UiImage.hpp"

namespace Ploma {

void InstallGameTypes() {
    // The engine's types are in place before the game types that build on them; VirtualPadUI
    // below, for one, names Halden::Component as its base.
    Halden::RegisterEngineTypes();
    // Each run in a process calls this function again through InstallGameSlots, so every
    // registration from here to the ECS guard is repeated. One added here must accept being made
    // twice.
    Orvane::EntityComponent::RegisterType();
    Orvane::FadeLayer::RegisterType();
    Orvane::SpawnSoundComponent::RegisterType();
    GameManager::RegisterType();
    SettingsMenu::RegisterType();
    SettingToggle::RegisterType();
    SaveNotice::RegisterType();
    RegisterVehicleTypes();
    RegisterFieldTypes();
    RegisterEconomyTypes();
    RegisterCropTypes();
    RegisterGuidanceTypes();
    // Registered in place rather than through a RegisterType of its own. The strings stand apart
    // from the C++ names: renaming the class or a member does not change them, and whatever looks
    // the type up by string keeps using the old name until the string is edited too.
    Halden::TypeRegistry::Instance()
        .Register<VirtualPadUI, Halden::Component>("VirtualPadUI")
        .Required("stickImage", &VirtualPadUI::stickImage)
        .Required("paddleImage", &VirtualPadUI::paddleImage);

    // Ids and slots belong to the process, not to a run. The first run gets past this test and
    // sets the registration; a later run, with the definition already initialised, leaves here and
    // keeps the same slots. If the definition is not initialised between two calls, the second
    // just sets the same list again.
    if (Orvane::ECSDefinition::IsInitialized()) {
        return;
    }
    // Component ids and group slots are handed out in this order, but nothing
    // depends on their values (a 45-minute autoplay with both lists reversed
    // saves and reports the same bytes): a new type can go anywhere in its list.
    Orvane::ECSDefinition::SetRegistration([](Orvane::ECSRegistrar& reg) {
        // The lambda captures nothing, so it depends on no state of the call that set it. A
        // component type gets its id from its line here; being known to the type registry is a
        // separate matter.
        reg.Component<CameraComponent>();
        reg.Component<CarAppearanceComponent>();
        reg.Component<CarMovementComponent>();
        reg.Component<CarMovementVFXComponent>();
        reg.Component<CarSwitchAreaBumpComponent>();
        reg.Component<CarSwitchBumperComponent>();
        reg.Component<CropComponent>();
        reg.Component<CropGrowComponent>();
        reg.Component<CropMotionAffectorComponent>();
        reg.Component<CropMotionComponent>();
        reg.Component<CropVFXComponent>();
        reg.Component<CropperAnimationComponent>();
        reg.Component<CropperComponent>();
        reg.Component<CropperVFXComponent>();
        reg.Component<HarvestCollectorComponent>();
        reg.Component<HarvestCollectorUIComponent>();
        reg.Component<DebugCanvasComponent>();
        reg.Component<SuicideComponent>();
        reg.Component<HaldenEventComponent>();
        reg.Component<LevelManagerComponent>();
        reg.Component<PlotBuyerButtonComponent>();
        reg.Component<PlotBuyerComponent>();
        reg.Component<PlotBorderComponent>();
        reg.Component<SowablePointsComponent>();
        reg.Component<SowablePointsGeneratorComponent>();
        reg.Component<SowerAnimationComponent>();
        reg.Component<SowerPointComponent>();
        reg.Component<TrailerContainerComponent>();
        reg.Component<TrailerCrateComponent>();
        reg.Component<TrailerOwnerComponent>();
        reg.Component<HarvestSellUIComponent>();
        reg.Component<MoneyContainerComponent>();
        reg.Component<TutorialComponent>();
        reg.Component<UpgradeButtonComponent>();
        reg.Component<UpgradeReceiverComponent>();
        reg.Component<UpgradeUIComponent>();
        // This type is in both registries: RegisterType above makes it known by name, and this
        // line gives it a component id. Neither call replaces the other.
        reg.Component<Orvane::SpawnSoundComponent>();

        // The thirty groups take one slot each, and EntityManager builds a chunk for every slot,
        // so each new line adds a chunk that is offered every spawned and removed entity. A group
        // used with Foreach or GetFirst needs its line here, because its slot is the index of its
        // chunk. The two lists need not match: CameraComponent has no group named after it.
        reg.Group<UpgradeReceiverGroup>();
        reg.Group<CarAppearanceGroup>();
        reg.Group<CarMovementGroup>();
        reg.Group<CarMovementVFXGroup>();
        reg.Group<CarSwitchAreaBumpGroup>();
        reg.Group<CarSwitchBumperGroup>();
        reg.Group<CropGrowGroup>();
        reg.Group<CropMotionAffectorGroup>();
        reg.Group<CropMotionGroup>();
        reg.Group<CropGroup>();
        reg.Group<CropVFXGroup>();
        reg.Group<CropperAnimationGroup>();
        reg.Group<CropperGroup>();
        reg.Group<CropperVFXGroup>();
        reg.Group<HarvestCollectorGroup>();
        reg.Group<DebugCanvasGroup>();
        reg.Group<SuicideGroup>();
        reg.Group<HaldenEventGroup>();
        reg.Group<BuyPlotGroup>();
        reg.Group<PlotBorderGroup>();
        reg.Group<SowablePointsGeneratorGroup>();
        reg.Group<SowablePointsGroup>();
        reg.Group<SowerAnimationGroup>();
        reg.Group<SowerPointGroup>();
        reg.Group<TrailerContainerGroup>();
        reg.Group<TrailerCrateSystemGroup>();
        reg.Group<TrailerOwnerGroup>();
        // This group is nested in its system class, which is why the system's own header is
        // included above instead of a separate group header.
        reg.Group<HarvestSellUISystem::HarvestSellUIGroup>();
        reg.Group<MoneyContainerGroup>();
        reg.Group<UpgradeButtonGroup>();
    });
}

}  // namespace Ploma
