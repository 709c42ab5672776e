
/*
 * Pins the order in which the game's component and component group types are registered with the
 * ECS. It installs the types, initialises the definition, then compares two hand-kept lists with
 * what ECSDefinition reports: the position of a type in its list is the id or slot it must have.
 * Components come first, then groups, and both times the counts are compared before the single
 * entries. A list and the registration it mirrors have to change together, because a type put in
 * the middle shifts the number of each type after it.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.hpp"

#include <typeindex>
#include <vector>

#include "framework/ecs/ECSDefinition.hpp"
#include "framework/services/sound/SpawnSoundComponent.hpp"
#include "game/economy/BuyPlotGroup.hpp"
#include "game/economy/HarvestCollectorGroup.hpp"
#include "game/economy/HarvestCollectorUIComponent.hpp"
#include "game/economy/HarvestSellUISystem.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/economy/MoneyContainerGroup.hpp"
#include "game/economy/PlotBuyerButtonComponent.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/economy/UpgradeButtonComponent.hpp"
#include "game/economy/UpgradeButtonGroup.hpp"
#include "game/field/CropGroup.hpp"
#include "game/field/CropGrowComponent.hpp"
#include "game/field/CropGrowGroup.hpp"
#include "game/field/CropMotionAffectorComponent.hpp"
#include "game/field/CropMotionAffectorGroup.hpp"
#include "game/field/CropMotionComponent.hpp"
#include "game/field/CropMotionGroup.hpp"
#include "game/field/CropVFXComponent.hpp"
#include "game/field/CropVFXGroup.hpp"
#include "game/field/CropperAnimationComponent.hpp"
#include "game/field/CropperAnimationGroup.hpp"
#include "game/field/CropperGroup.hpp"
#include "game/field/CropperVFXComponent.hpp"
#include "game/field/CropperVFXGroup.hpp"
#include "game/field/PlotBorderComponent.hpp"
#include "game/field/PlotBorderGroup.hpp"
#include "game/field/SowablePointsGeneratorGroup.hpp"
#include "game/field/SowablePointsGroup.hpp"
#include "game/field/SowerAnimationComponent.hpp"
#include "game/field/SowerAnimationGroup.hpp"
#include "game/field/SowerPointGroup.hpp"
#include "game/guidance/DebugCanvasComponent.hpp"
#include "game/guidance/DebugCanvasGroup.hpp"
#include "game/guidance/HaldenEventComponent.hpp"
#include "game/guidance/HaldenEventGroup.hpp"
#include "game/guidance/SuicideComponent.hpp"
#include "game/guidance/SuicideGroup.hpp"
#include "game/records/CarMovementComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "game/records/SowerPointComponent.hpp"
#include "game/records/TrailerContainerComponent.hpp"
#include "game/records/TrailerCrateComponent.hpp"
#include "game/records/TrailerOwnerComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "game/records/UpgradeReceiverComponent.hpp"
#include "game/records/UpgradeReceiverGroup.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarAppearanceComponent.hpp"
#include "game/vehicles/CarAppearanceGroup.hpp"
#include "game/vehicles/CarMovementGroup.hpp"
#include "game/vehicles/CarMovementVFXComponent.hpp"
#include "game/vehicles/CarMovementVFXGroup.hpp"
#include "game/vehicles/CarSwitchAreaBumpComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpGroup.hpp"
#include "game/vehicles/CarSwitchBumperComponent.hpp"
#include "game/vehicles/CarSwitchBumperGroup.hpp"
#include "game/vehicles/TrailerContainerGroup.hpp"
#include "game/vehicles/TrailerCrateSystemGroup.hpp"
#include "game/vehicles/TrailerOwnerGroup.hpp"

using Orvane::ECSDefinition;

namespace {

// Ids and slots follow the registration tables exactly.
TEST(GameTypes, ComponentsAndGroupsRegisterInTableOrder) {
    // The order of these two calls matters: the game hands over its types here, and Init then
    // readies the definition for the lookups below. Both are called without an object, so what
    // they set up belongs to the process and not to this test.
    Ploma::InstallGameTypes();
    ECSDefinition::Init();
    // The index in this list is the expected id, counted from 0: CameraComponent must be 0,
    // CarAppearanceComponent 1 and SpawnSoundComponent, the last, 36. The order is not
    // alphabetical (DebugCanvasComponent follows HarvestCollectorUIComponent), so sorting the list
    // would break the test. A type_index is stored because a type_info can't be copied into a
    // vector.
    const std::vector<std::type_index> components = {
        typeid(Ploma::CameraComponent),
        typeid(Ploma::CarAppearanceComponent),
        typeid(Ploma::CarMovementComponent),
        typeid(Ploma::CarMovementVFXComponent),
        typeid(Ploma::CarSwitchAreaBumpComponent),
        typeid(Ploma::CarSwitchBumperComponent),
        typeid(Ploma::CropComponent),
        typeid(Ploma::CropGrowComponent),
        typeid(Ploma::CropMotionAffectorComponent),
        typeid(Ploma::CropMotionComponent),
        typeid(Ploma::CropVFXComponent),
        typeid(Ploma::CropperAnimationComponent),
        typeid(Ploma::CropperComponent),
        typeid(Ploma::CropperVFXComponent),
        typeid(Ploma::HarvestCollectorComponent),
        typeid(Ploma::HarvestCollectorUIComponent),
        typeid(Ploma::DebugCanvasComponent),
        typeid(Ploma::SuicideComponent),
        typeid(Ploma::HaldenEventComponent),
        typeid(Ploma::LevelManagerComponent),
        typeid(Ploma::PlotBuyerButtonComponent),
        typeid(Ploma::PlotBuyerComponent),
        typeid(Ploma::PlotBorderComponent),
        typeid(Ploma::SowablePointsComponent),
        typeid(Ploma::SowablePointsGeneratorComponent),
        typeid(Ploma::SowerAnimationComponent),
        typeid(Ploma::SowerPointComponent),
        typeid(Ploma::TrailerContainerComponent),
        typeid(Ploma::TrailerCrateComponent),
        typeid(Ploma::TrailerOwnerComponent),
        typeid(Ploma::HarvestSellUIComponent),
        typeid(Ploma::MoneyContainerComponent),
        typeid(Ploma::TutorialComponent),
        typeid(Ploma::UpgradeButtonComponent),
        typeid(Ploma::UpgradeReceiverComponent),
        typeid(Ploma::UpgradeUIComponent),
        typeid(Orvane::SpawnSoundComponent),
    };
    // The loop below only asks about listed types, so a type that is registered but absent from
    // the list would go unnoticed there; the count of 37 catches it. ASSERT ends the test on a
    // mismatch, since ids shifted by one type would otherwise bury the cause under a run of
    // failures. The cast keeps both sides signed 32-bit integers.
    ASSERT_EQ(ECSDefinition::ComponentCount(), static_cast<std::int32_t>(components.size()));
    for (std::size_t i = 0; i < components.size(); ++i) {
        // EXPECT lets the loop go on, so one run shows how far a wrong order reaches: two
        // neighbours swapped give exactly two failures. The name printed with a failure comes from
        // type_info and may be mangled, depending on the compiler.
        EXPECT_EQ(ECSDefinition::GetComponentId(components[i]), static_cast<std::int32_t>(i))
            << components[i].name();
    }
    // Groups are numbered on their own, again from 0, and their order doesn't mirror the
    // components: UpgradeReceiverGroup is slot 0 while UpgradeReceiverComponent has id 34, and
    // CropGroup (9) comes after CropMotionGroup (8) although CropComponent comes before
    // CropMotionComponent. HarvestSellUIGroup, slot 27, is declared inside its system, which is
    // why that system's header is included.
    const std::vector<std::type_index> groups = {
        typeid(Ploma::UpgradeReceiverGroup),
        typeid(Ploma::CarAppearanceGroup),
        typeid(Ploma::CarMovementGroup),
        typeid(Ploma::CarMovementVFXGroup),
        typeid(Ploma::CarSwitchAreaBumpGroup),
        typeid(Ploma::CarSwitchBumperGroup),
        typeid(Ploma::CropGrowGroup),
        typeid(Ploma::CropMotionAffectorGroup),
        typeid(Ploma::CropMotionGroup),
        typeid(Ploma::CropGroup),
        typeid(Ploma::CropVFXGroup),
        typeid(Ploma::CropperAnimationGroup),
        typeid(Ploma::CropperGroup),
        typeid(Ploma::CropperVFXGroup),
        typeid(Ploma::HarvestCollectorGroup),
        typeid(Ploma::DebugCanvasGroup),
        typeid(Ploma::SuicideGroup),
        typeid(Ploma::HaldenEventGroup),
        typeid(Ploma::BuyPlotGroup),
        typeid(Ploma::PlotBorderGroup),
        typeid(Ploma::SowablePointsGeneratorGroup),
        typeid(Ploma::SowablePointsGroup),
        typeid(Ploma::SowerAnimationGroup),
        typeid(Ploma::SowerPointGroup),
        typeid(Ploma::TrailerContainerGroup),
        typeid(Ploma::TrailerCrateSystemGroup),
        typeid(Ploma::TrailerOwnerGroup),
        typeid(Ploma::HarvestSellUISystem::HarvestSellUIGroup),
        typeid(Ploma::MoneyContainerGroup),
        typeid(Ploma::UpgradeButtonGroup),
    };
    // Same guard as for the components, here for 30 groups: one added to the registration but not
    // to the list stops the test before slots are compared.
    ASSERT_EQ(ECSDefinition::ComponentGroupCount(), static_cast<std::int32_t>(groups.size()));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The slot is looked up by the group's own type, not by the components it holds, so two
        // groups over the same components would still need separate entries.
        EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot(groups[i]), static_cast<std::int32_t>(i))
            << groups[i].name();
    }
}

}  // namespace
