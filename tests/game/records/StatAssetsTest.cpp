/*
 * Checks that the stat, game and level assets keep the player's progress in save records they are
 * bound to. Most tests bind a record by address with SetSaveData, change it through the asset and
 * then look at the record. The last one binds through Bind to the progress as a whole and destroys
 * first one side, then the other, to check that neither keeps a pointer to what is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/services/save/SaveData.hpp"
#include "framework/services/save/Singleton.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/MovementStat.hpp"

using namespace Ploma;

namespace {

TEST(GameData, SetLevelIndexStaysInsideTheLevelsAfterTheFirst) {
    LevelData one, two, three;
    GameData game;
    game.levels = {&one, &two, &three};
    Orvane::SaveData save;
    game.SetSaveData(&save.gameData);

    struct Case {
        int asked;
        int stored;
    };
    // 0 is never set: the game only moves forward to the next level.
    for (const Case c : {Case{2, 2}, Case{3, 2}, Case{-1, 2}, Case{0, 2}, Case{1, 1}}) {
        // The cases share one record, so their order matters: after 2 is stored, asking for 3, -1
        // and 0 leaves it at 2, and only then does 1 replace it.
        game.SetLevelIndex(c.asked);
        EXPECT_EQ(save.gameData.currentLevelIndex, c.stored) << "asked " << c.asked;
    }
    EXPECT_EQ(game.CurrentLevel(), &two);
    game.SetCurrentMoney(1234);
    EXPECT_EQ(save.gameData.currentMoney, 1234);
}

TEST(LevelData, ChangesGoToTheBoundRecord) {
    LevelData level;
    level.levelName = "Meadow";
    Orvane::LevelDataSaveData record(level.levelName);
    level.SetSaveData(&record);
    // A fresh record already counts one bought plot, so adding 2 below gives 3.
    EXPECT_EQ(level.GetPlotBoughtCount(), 1);
    EXPECT_FALSE(level.HasCompletedTutorial());
    level.IncreasePlotBoughtCount(2);
    level.CompletedTutorial();
    EXPECT_EQ(record.currentPlotsBoughtCount, 3);
    EXPECT_TRUE(record.hasCompletedTutorial);
    EXPECT_EQ(LevelData::PlotColCount(), 3);
}

TEST(HarvestStat, IncrementsAccumulateAndResetClearsTheIndices) {
    HarvestStat stat;
    Orvane::SaveData save;
    stat.SetSaveData(&save.harvestStat);
    for (int i = 0; i < 12; ++i) {
        stat.IncreaseWidthIncrement(0.1f);
    }
    // Twelve float additions land just above 2, which counts as having reached it.
    EXPECT_FLOAT_EQ(stat.CurrentWidth(), 2.0000002f);
    // Needed besides the check above, because EXPECT_FLOAT_EQ allows a few rounding steps either
    // way and would also accept a width just under 2.
    EXPECT_GE(stat.CurrentWidth(), 2.0f);
    stat.IncreaseMaxHarvestIncrement(5);
    stat.IncreaseMaxHarvestUpgradeIndex(1);
    stat.SetWidthUpgradeIndex(12);
    EXPECT_EQ(stat.CurrentMaxHarvest(), 20);
    stat.ResetSaveData();
    // Comparing with a fresh record covers the increments as well as the indices.
    EXPECT_EQ(save.harvestStat, Orvane::HarvestStatSaveData{});
    EXPECT_EQ(stat.GetWidthUpgradeIndex(), 0);
}

TEST(MovementStat, SpeedIsBasePlusBoughtIncrement) {
    MovementStat stat;
    Orvane::SaveData save;
    stat.SetSaveData(&save.movementStat);
    stat.IncreaseMoveSpeedIncrement(150);
    stat.IncreaseMoveSpeedUpgradeIndex(1);
    // 600 to start with plus the bought 150; after the reset the 600 alone is left.
    EXPECT_EQ(stat.CurrentMoveSpeed(), 750);
    EXPECT_EQ(save.movementStat.currentMoveSpeedIncrement, 150);
    stat.ResetSaveData();
    EXPECT_EQ(stat.CurrentMoveSpeed(), 600);
    EXPECT_EQ(stat.GetMovementSpeedUpgradeIndex(), 0);
}

TEST(StatAssets, LetGoOfTheProgressWhenItGoesAndTheProgressOfThemWhenTheyGo) {
    auto progress = std::make_unique<Orvane::Singleton>();
    // Refers into *progress, so it must not be used once the progress is reset below.
    Orvane::SaveData& save = progress->saveData;
    save.harvestStat.currentMaxHarvestIncrement = 5;
    save.movementStat.currentMoveSpeedIncrement = 150;
    save.gameData.currentMoney = 1234;
    save.levels.emplace_back("Meadow");
    HarvestStat harvest;
    MovementStat movement;
    GameData game;
    LevelData level;
    // The same name as the record added above, which is how the level comes to be bound to that
    // record.
    level.levelName = "Meadow";
    harvest.Bind(*progress);
    movement.Bind(*progress);
    game.Bind(*progress);
    level.Bind(*progress);
    {
        // Goes before the progress: the progress must not reach it later.
        MovementStat gone;
        gone.Bind(*progress);
    }
    // Changes the progress after one bound asset has gone, while the others are still attached.
    harvest.IncreaseMaxHarvestIncrement(1);
    EXPECT_EQ(save.harvestStat.currentMaxHarvestIncrement, 6);
    EXPECT_EQ(level.GetSaveData(), &save.levels.front());

    // A stale pointer into the freed record would be read below (and caught
    // by the address sanitizer).
    progress.reset();
    // 5 from the save plus the 1 added above: the last values stay readable without the progress.
    // The level, by contrast, ends up unbound.
    EXPECT_EQ(harvest.CurrentMaxHarvest(), harvest.initialMaxHarvest + 6);
    EXPECT_EQ(movement.CurrentMoveSpeed(), movement.InitialMoveSpeed() + 150);
    EXPECT_EQ(game.CurrentMoney(), 1234);
    EXPECT_FALSE(level.IsBound());
}

}  // namespace
