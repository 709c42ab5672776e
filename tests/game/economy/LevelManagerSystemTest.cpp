/*
 * Lays out a two-level scene by hand and constructs LevelManagerSystem over it; the constructor
 * does all the work that is checked, and no frame is run. It takes the level from the saved
 * progress, binds the game, harvest, movement and level records to their parts of that progress,
 * shapes field, ground and border, shows the level's scenery and corrects saved values out of
 * range. The tests therefore edit the shared save first and construct the system second. A system
 * built later in the same test starts from whatever progress then stands, while the level records
 * carry over from the earlier one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/save/Singleton.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/LevelManagerSystem.hpp"
#include "game/records/GameData.hpp"
#include "game/records/HarvestStat.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/MovementStat.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/GameSceneFixture.hpp"

using Halden::Log;
using Orvane::Singleton;
using namespace Ploma;
using testing::HasSubstr;

namespace {

// Two levels, a level manager wired to a field arranger, a top border, a
// ground and per-level scenery, and the run's progress to bind.
struct LevelScene : PlomaTest::GameStoreFixture {
    // Has to stay above the object pointers below: members are initialized in declaration order,
    // and border, ground and scenery are created out of this scene.
    Halden::Scene scene{"LevelTest"};
    GameData game;
    LevelData first, second;
    HarvestStat harvest;
    MovementStat movement;
    LevelManagerComponent manager;
    PositionsArranger* arranger = nullptr;
    Halden::SceneObject* border = scene.CreateObject("TopBorder");
    Halden::SceneObject* ground = scene.CreateObject("Ground");
    Halden::SceneObject* scenery = scene.CreateObject("Scenery");
    std::vector<Halden::SceneObject*> looks;

    void SetUp() override {
        GameStoreFixture::SetUp();
        MakeProgress();
        first.levelName = "Meadow";
        second.levelName = "Orchard";
        // The worked example: 3 rows of plots 25 long, the border 5 beyond.
        second.plotRowCount = 3;
        second.plotSize = {25.0f, 25.0f};
        second.topBorderOffsetY = 5.0f;
        second.groundInitialPosZ = 30.0f;
        second.groundInitialScaleZ = 12.5f;
        game.levels = {&first, &second};

        arranger = scene.CreateObject("Plots")->AddComponent<PositionsArranger>();
        // Three columns for both levels, so the row count decides how many plots a field can hold:
        // 3 rows give 9, the limit the out-of-range test runs into.
        arranger->col = 3;
        auto generator = std::make_unique<SowablePointsGeneratorComponent>();
        generator->groupsParent = arranger;
        auto* holder = scene.CreateObject("Field")->AddComponent<Orvane::EntityComponent>();
        // The holder takes the generator over here. The arranger is still reached through the
        // plain pointer the fixture keeps, which is how a test reads the row count.
        holder->components.push_back(std::move(generator));

        // The start values let a test tell which axes the system replaced: z is set for the level,
        // while x and y must come through as they are here.
        border->transform().SetPosition({1.0f, 2.0f, 3.0f});
        ground->transform().SetPosition({4.0f, -0.1f, 0.0f});
        ground->transform().SetLocalScale({30.0f, 1.0f, 40.0f});
        // Orchard is there twice to show which of two children with one name is picked, and the
        // looks start hidden so that an active one must have been switched on by the system.
        for (const char* name : {"Meadow", "Orchard", "Orchard"}) {
            looks.push_back(scene.CreateObject(name, &scenery->transform()));
            looks.back()->SetActive(false);
        }
        manager.gameData = &game;
        manager.harvestStat = &harvest;
        manager.movementStat = &movement;
        manager.sowablePointsGenerator = holder;
        manager.topBorder = &border->transform();
        manager.ground = &ground->transform();
        manager.toActivateObjectsParent = &scenery->transform();
    }

    Orvane::SaveData& save() { return Singleton::instance->saveData; }
};

TEST_F(LevelScene, AFirstStartPlaysLevelZeroWithANewRecord) {
    LevelManagerSystem system(&manager);
    ASSERT_EQ(save().levels.size(), 1u);
    EXPECT_EQ(save().levels[0], Orvane::LevelDataSaveData("Meadow"));
    // Compares addresses, not contents: a level must be bound to the entry inside the progress,
    // since a copy would lose whatever is written to it later.
    EXPECT_EQ(first.GetSaveData(), &save().levels[0]);
    EXPECT_EQ(game.saveData, &save().gameData);
    EXPECT_EQ(harvest.saveData, &save().harvestStat);
    EXPECT_EQ(movement.saveData, &save().movementStat);
    EXPECT_TRUE(looks[0]->activeSelf());
    EXPECT_FALSE(looks[1]->activeSelf());
}

TEST_F(LevelScene, ShapesTheFieldGroundAndBorderForTheLevelAndShowsItsFirstScenery) {
    save().gameData.currentLevelIndex = 1;
    save().levels = {Orvane::LevelDataSaveData("Meadow"), Orvane::LevelDataSaveData("Orchard")};
    save().levels[1].currentPlotsBoughtCount = 4;
    LevelManagerSystem system(&manager);

    EXPECT_EQ(second.GetSaveData(), &save().levels[1]) << "found by name";
    EXPECT_EQ(second.GetPlotBoughtCount(), 4);
    EXPECT_EQ(arranger->row, 3);
    // z is 3 rows x 25 + 5 = 80 in place of the 3 from the setup; x and y stay at 1 and 2.
    EXPECT_EQ(border->transform().position(), glm::vec3(1.0f, 2.0f, 80.0f));
    EXPECT_EQ(ground->transform().position(), glm::vec3(4.0f, -0.1f, 30.0f));
    EXPECT_EQ(ground->transform().localScale(), glm::vec3(30.0f, 1.0f, 12.5f));
    EXPECT_FALSE(looks[0]->activeSelf());
    EXPECT_TRUE(looks[1]->activeSelf());
    EXPECT_FALSE(looks[2]->activeSelf()) << "only the first child of the level's name";
}

// A level reads its own entry of the progress's levels however that list
// changed since the level was bound: every scene start reads the progress
// anew, and the list grows when a level is first played. Here an earlier
// progress is put in place (as an import does) after the second level was
// played, and the player then plays on into the second level again.
TEST_F(LevelScene, ALevelBoundInAnEarlierSceneReadsTheEntryTheProgressHasNow) {
    save().gameData.currentLevelIndex = 1;
    save().levels = {Orvane::LevelDataSaveData("Meadow"), Orvane::LevelDataSaveData("Orchard")};
    save().levels[1].currentPlotsBoughtCount = 4;
    { LevelManagerSystem onTheSecond(&manager); }

    // Assigning a fresh SaveData drops both old entries, one of which the second level was bound
    // to, so an address remembered from then would lead nowhere.
    save() = Orvane::SaveData();
    { LevelManagerSystem onTheFirst(&manager); }
    ASSERT_EQ(save().levels.size(), 1u);
    // The frame the player moves on: the index names the second level, whose
    // entry is made when its scene starts.
    save().gameData.currentLevelIndex = 1;
    // The list has one entry, Meadow. The index alone does not make a level bound; an entry with
    // its name has to exist.
    EXPECT_FALSE(second.IsBound()) << "the progress has no entry for it";

    { LevelManagerSystem onTheSecondAgain(&manager); }
    ASSERT_EQ(save().levels.size(), 2u);
    EXPECT_EQ(second.GetPlotBoughtCount(), 1) << "a new entry, not the one from before";
    EXPECT_EQ(second.GetSaveData(), &save().levels[1]);
    EXPECT_EQ(first.GetPlotBoughtCount(), 1);
    // Adding an entry may move a vector's elements, so an address kept from the first binding
    // could be stale by now.
    EXPECT_EQ(first.GetSaveData(), &save().levels[0]) << "after the list grew";
}

TEST_F(LevelScene, SavedValuesOutOfRangeAreCorrectedAndLoggedOnce) {
    // One broken save: damage is applied to a fresh progress, expect looks at it after the system
    // was built, and logged is a part of the single warning.
    struct Case {
        const char* what;
        std::function<void(Orvane::SaveData&)> damage;
        std::function<void(const Orvane::SaveData&)> expect;
        const char* logged;
    };
    const Case cases[] = {
        {"level index past the list", [](Orvane::SaveData& s) { s.gameData.currentLevelIndex = 7; },
         [](const Orvane::SaveData& s) { EXPECT_EQ(s.gameData.currentLevelIndex, 1); },
         "gameData/currentLevelIndex: 7 -> 1"},
        {"negative level index", [](Orvane::SaveData& s) { s.gameData.currentLevelIndex = -3; },
         [](const Orvane::SaveData& s) { EXPECT_EQ(s.gameData.currentLevelIndex, 0); },
         "gameData/currentLevelIndex: -3 -> 0"},
        {"no plot bought",
         [](Orvane::SaveData& s) { s.levels.emplace_back("Meadow").currentPlotsBoughtCount = 0; },
         [](const Orvane::SaveData& s) { EXPECT_EQ(s.levels[0].currentPlotsBoughtCount, 1); },
         "levels/Meadow/currentPlotsBoughtCount: 0 -> 1"},
        {"more plots than the field has",  // 3 rows of 3 in the first level
         [](Orvane::SaveData& s) { s.levels.emplace_back("Meadow").currentPlotsBoughtCount = 40; },
         [](const Orvane::SaveData& s) { EXPECT_EQ(s.levels[0].currentPlotsBoughtCount, 9); },
         "levels/Meadow/currentPlotsBoughtCount: 40 -> 9"},
        {"negative money", [](Orvane::SaveData& s) { s.gameData.currentMoney = -20; },
         [](const Orvane::SaveData& s) { EXPECT_EQ(s.gameData.currentMoney, 0); },
         "gameData/currentMoney: -20 -> 0"},
        {"upgrade counts that would overflow a price",
         [](Orvane::SaveData& s) {
             // Two values are broken at once and one warning is still expected, so the corrections
             // of one start share a single log entry.
             s.movementStat.currentMoveSpeedUpgradeIndex = 2000000000;
             s.harvestStat.currentWidthIncrement = -1.0f;
         },
         [](const Orvane::SaveData& s) {
             EXPECT_EQ(s.movementStat.currentMoveSpeedUpgradeIndex,
                       LevelManagerSystem::MAX_SAVED_UPGRADE_INDEX);
             EXPECT_EQ(s.harvestStat.currentWidthIncrement, 0.0f);
         },
         "movementStat/currentMoveSpeedUpgradeIndex: 2000000000 -> 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset first, so that no case inherits another's damage; the log is cleared last before
        // the system is built, so the count below covers that construction alone.
        save() = Orvane::SaveData();
        c.damage(save());
        log.Clear();
        LevelManagerSystem system(&manager);
        c.expect(save());
        const std::vector<std::string> warnings = log.Texts(Log::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr(c.logged));
    }
    // Values in range: nothing logged.
    save() = Orvane::SaveData();
    // A default progress has no level entry yet, so this also shows that making the first one is
    // not reported as a correction.
    log.Clear();
    LevelManagerSystem system(&manager);
    EXPECT_TRUE(log.Texts(Log::Level::Warning).empty());
}

}  // namespace
