/*
 * Pins the numbering the registry hands out: components and groups each count up from 0 in the
 * order UseTestRegistry lists them, and lookup by template parameter agrees with lookup by
 * type_index. The registry belongs to the whole process, so each test calls UseTestRegistry first
 * and works whichever test ran before it. A second Init must leave ids, slots and mask addresses
 * as they were. Unregistered types and a late list end the process with a message.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "framework/ecs/ComponentMask.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

using namespace Orvane;
using namespace PlomaTest;

TEST(ECSDefinition, GivesDenseIdsAndSlotsInRegistrationOrder) {
    UseTestRegistry();
    EXPECT_EQ(ECSDefinition::ComponentCount(), 3);
    EXPECT_EQ(ECSDefinition::ComponentGroupCount(), 4);

    struct Case {
        std::type_index type;
        std::int32_t id;
        std::int32_t byParameter;
    };
    const Case components[] = {{typeid(Alpha), 0, ECSDefinition::GetComponentId<Alpha>()},
                               {typeid(Beta), 1, ECSDefinition::GetComponentId<Beta>()},
                               {typeid(Gamma), 2, ECSDefinition::GetComponentId<Gamma>()}};
    for (const Case& c : components) {
        EXPECT_EQ(c.byParameter, c.id);
        EXPECT_EQ(ECSDefinition::GetComponentId(c.type), c.id);
        const ComponentMask& mask = ECSDefinition::GetComponentBit(c.type);
        // Each mask is as long as the component count, so the one for Beta reads 0, 1, 0. A wrong
        // size stops the test here, before the loop relies on it.
        ASSERT_EQ(mask.size(), 3);
        for (int i = 0; i < mask.size(); ++i) {
            EXPECT_EQ(mask.Get(i), i == c.id) << "mask of id " << c.id << " at " << i;
        }
    }
    // Addresses are compared, not contents: both lookups must hand out the one shared mask.
    EXPECT_EQ(&ECSDefinition::GetComponentBit<Beta>(), &ECSDefinition::GetComponentBit(typeid(Beta)));

    const Case groups[] = {
        {typeid(AlphaGroup), 0, ECSDefinition::GetComponentGroupIDSlot<AlphaGroup>()},
        {typeid(BetaGroup), 1, ECSDefinition::GetComponentGroupIDSlot<BetaGroup>()},
        {typeid(AlphaBetaGammaGroup), 2, ECSDefinition::GetComponentGroupIDSlot<AlphaBetaGammaGroup>()},
        {typeid(WideGroup), 3, ECSDefinition::GetComponentGroupIDSlot<WideGroup>()}};
    for (const Case& g : groups) {
        EXPECT_EQ(g.byParameter, g.id);
        EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot(g.type), g.id);
    }
}

TEST(ECSDefinition, ASecondInitKeepsTheTablesOfTheFirst) {
    UseTestRegistry();
    // The address is kept as well as the numbers, since a rebuilt table could hold an equal mask
    // in another place.
    const ComponentMask* betaMask = &ECSDefinition::GetComponentBit<Beta>();
    const std::int32_t gammaId = ECSDefinition::GetComponentId<Gamma>();
    const std::int32_t wideSlot = ECSDefinition::GetComponentGroupIDSlot<WideGroup>();

    ECSDefinition::Init();

    EXPECT_EQ(ECSDefinition::ComponentCount(), 3);
    EXPECT_EQ(ECSDefinition::ComponentGroupCount(), 4);
    EXPECT_EQ(ECSDefinition::GetComponentId<Gamma>(), gammaId);
    EXPECT_EQ(ECSDefinition::GetComponentId(typeid(Gamma)), gammaId);
    EXPECT_EQ(ECSDefinition::GetComponentGroupIDSlot(typeid(WideGroup)), wideSlot);
    // Entities and chunks keep pointers to the shared masks.
    EXPECT_EQ(&ECSDefinition::GetComponentBit<Beta>(), betaMask);
}

TEST(ECSDefinitionDeathTest, UnregisteredTypesAndLateRegistrationFailLoudly) {
    UseTestRegistry();
    // EXPECT_DEATH runs its statement in a child process, so this process survives and goes on to
    // the next check.
    EXPECT_DEATH(ECSDefinition::GetComponentId<Unlisted>(),
                 "component type PlomaTest::Unlisted is not registered");
    EXPECT_DEATH(ECSDefinition::GetComponentBit(typeid(Unlisted)), "is not registered");
    // The generic family member behind a concrete group is not a group of its own.
    using Generic = ComponentGroupOf<AlphaGroup, Alpha>;
    EXPECT_DEATH(ECSDefinition::GetComponentGroupIDSlot(typeid(Generic)), "group type .* is not registered");
    Entity entity;
    EXPECT_DEATH(entity.GetComponent<Unlisted>(), "is not registered");
    // UseTestRegistry has already run Init, so a new list is refused here for coming too late.
    EXPECT_DEATH(ECSDefinition::SetRegistration(nullptr), "install the list before Init");
}
