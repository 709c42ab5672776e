#include "game/GameTypes.hpp"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "framework/ecs/ECSDefinition.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/UpgradeReceiverGroup.hpp"
#include "game/field/PlotBorderGroup.hpp"
#include "game/field/SowablePointsGeneratorGroup.hpp"
#include "game/field/SowablePointsGroup.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CarMovementGroup.hpp"
#include "game/vehicles/CarSwitchBumperGroup.hpp"

using Orvane::ECSDefinition;

namespace {

// Ids and slots follow the registration tables: new types sit at their
// places among those that exist, not at the end.
TEST(GameTypes, ComponentsAndGroupsRegisterInTableOrder) {
    Ploma::InstallGameTypes();
    ECSDefinition::Init();
    const std::vector<std::type_index> components = {
        typeid(Ploma::CameraComponent),          typeid(Ploma::CarSwitchBumperComponent),
        typeid(Ploma::LevelManagerComponent),    typeid(Ploma::PlotBorderComponent),
        typeid(Ploma::SowablePointsComponent),   typeid(Ploma::SowablePointsGeneratorComponent),
        typeid(Ploma::UpgradeReceiverComponent),
    };
    for (std::size_t i = 1; i < components.size(); ++i) {
        EXPECT_LT(ECSDefinition::GetComponentId(components[i - 1]),
                  ECSDefinition::GetComponentId(components[i]))
            << components[i].name();
    }
    EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot<Ploma::UpgradeReceiverGroup>(), 0);
    const std::vector<std::type_index> groups = {
        typeid(Ploma::UpgradeReceiverGroup),        typeid(Ploma::CarMovementGroup),
        typeid(Ploma::CarSwitchBumperGroup),        typeid(Ploma::PlotBorderGroup),
        typeid(Ploma::SowablePointsGeneratorGroup), typeid(Ploma::SowablePointsGroup),
    };
    for (std::size_t i = 1; i < groups.size(); ++i) {
        EXPECT_LT(ECSDefinition::GetComponentGroupIDSlot(groups[i - 1]),
                  ECSDefinition::GetComponentGroupIDSlot(groups[i]))
            << groups[i].name();
    }
}

}  // namespace
