/*
 * Checks how a FarmRule makes levels past the authored ones and how GameData passes on to them.
 * The first test walks one small rule through a table of farm numbers, up to the last farm
 * allowed. The second uses the same rule to show that a level index beyond the list is taken only
 * once the rule is set, and that made farms are numbered from the end of the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/services/save/SaveData.hpp"
#include "game/records/CropData.hpp"
#include "game/records/FarmRule.hpp"
#include "game/records/GameData.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/PlotPrice.hpp"

using namespace Ploma;

namespace {

// Small numbers, chosen so the caps are reached within a few farms. The rule keeps pointers to
// this object's own crops, so a copy would still point at the crops of the first.
struct RuleFixture {
    RuleFixture() {
        rule.names = {"Clover", "Maple"};
        rule.firstGoal = 1000;
        rule.goalStep = 100;
        rule.maxGoal = 1250;
        rule.firstRows = 4;
        rule.rowsEvery = 2;
        rule.maxRows = 5;
        rule.firstPlotPrice = 250;
        rule.plotPriceRise = 10;
        rule.firstPlotPriceStep = 200;
        rule.plotPriceStepRise = 5;
        rule.maxPlotPriceRises = 2;
        rule.scenery = {{"Meadow", 3}, {"Pond", 4}};
        rule.cropMixes = {{{&wheat}}, {{&corn, &wheat}}};
    }
    CropData wheat, corn;
    FarmRule rule;
};

TEST(FarmRule, FarmsRiseGentlyAndCycleThroughNamesSceneryAndCrops) {
    RuleFixture f;
    struct Case {
        int farm;
        const char* name;
        int goal, rows, price, step;
        const char* scenery;
        float sceneryOffset;
    };
    // Farm 3 shows the caps: the goal 1000 + 3 * 100 = 1300 is held at 1250, and prices stop after
    // 2 rises at 250 + 2 * 10 = 270. The offsets come to 8 for each row beyond the scenery's
    // number: 5 rows with Meadow's 3 give 16.
    const Case cases[] = {
        {0, "Clover", 1000, 4, 250, 200, "Meadow", 8.0f},
        {1, "Maple", 1100, 4, 260, 205, "Pond", 0.0f},
        {2, "Clover 2", 1200, 5, 270, 210, "Meadow", 16.0f},
        {3, "Maple 2", 1250, 5, 270, 210, "Pond", 8.0f},  // goal, rows and prices at their caps
        {4, "Clover 3", 1250, 5, 270, 210, "Meadow", 16.0f},
        {FarmRule::MAX_FARMS - 1, "Maple 500000", 1250, 5, 270, 210, "Pond", 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farm);
        const LevelData& level = *f.rule.Farm(c.farm);
        EXPECT_EQ(level.LevelName(), c.name);
        EXPECT_EQ(f.rule.FarmName(c.farm), c.name);
        EXPECT_EQ(level.MoneyForNextLevel(), c.goal);
        EXPECT_EQ(level.PlotRowCount(), c.rows);
        ASSERT_NE(level.plotPrice, nullptr);
        EXPECT_EQ(level.plotPrice->Price(), c.price);
        EXPECT_EQ(level.plotPrice->PriceIncrementByIndex(), c.step);
        EXPECT_EQ(level.SceneryName(), c.scenery);
        EXPECT_FLOAT_EQ(level.sceneryOffsetZ, c.sceneryOffset);
        // One more row keeps the ground reaching the top border.
        EXPECT_FLOAT_EQ(level.GroundInitialScaleZ(), f.rule.groundInitialScaleZ + 8.0f * (c.rows - 4));
        ASSERT_FALSE(level.crops.empty());
        // The two crop mixes alternate, so even farms start with wheat and odd ones with corn.
        EXPECT_EQ(level.crops.front(), c.farm % 2 == 0 ? &f.wheat : &f.corn);
    }
    // Compares pointers, so both calls must return the same object and not just equal levels.
    EXPECT_EQ(f.rule.Farm(0), f.rule.Farm(0)) << "made once";
}

TEST(FarmRule, GameDataGoesOnPastItsLevelsOnlyWithARule) {
    RuleFixture f;
    LevelData one, two;
    GameData game;
    game.levels = {&one, &two};
    Orvane::SaveData save;
    game.SetSaveData(&save.gameData);

    // The levels have indexes 0 and 1, so 2 is the first one past them.
    game.SetLevelIndex(2);
    EXPECT_EQ(save.gameData.currentLevelIndex, 0) << "no rule: the last level is the last";
    EXPECT_FALSE(game.IsMadeLevel(2));

    game.farmRule = &f.rule;
    game.SetLevelIndex(2);
    EXPECT_EQ(save.gameData.currentLevelIndex, 2);
    EXPECT_TRUE(game.IsMadeLevel(2));
    EXPECT_FALSE(game.IsMadeLevel(1));
    // Index 2 less the two authored levels is farm 0.
    EXPECT_EQ(game.CurrentLevel(), f.rule.Farm(0));
    EXPECT_EQ(game.LevelAt(1), &two);
    game.SetLevelIndex(game.LastLevelIndex() + 1);
    EXPECT_EQ(save.gameData.currentLevelIndex, 2) << "past the last farm nothing changes";
}

}  // namespace
