// The real game scene started headless on saves written by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "tests/support/GameSceneFixture.hpp"

using Halden::Log;
using testing::HasSubstr;

namespace {

// Pastes levels unchanged between the brackets of the list, so the caller passes whole JSON
// objects separated by commas, with none after the last. Money is fixed at 120 and the upgrades at
// zero.
std::string SaveWith(int levelIndex, const std::string& levels) {
    return R"({"gameData":{"currentLevelIndex":)" + std::to_string(levelIndex) +
           R"(,"currentMoney":120},"harvestStat":{"currentMaxHarvestIncrement":0,"currentWidthIncrement":0.0,)"
           R"("currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0},)"
           R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},"levels":[)" +
           levels + "]}";
}

// Saves have to be put in the store before Start, which loads the scene that reads them;
// afterwards the tests look at the live objects by path.
class LevelSetUpScene : public PlomaTest::GameSceneFixture {
protected:
    // Starts the game and runs it until it plays (after the fade).
    void Start(int frames = 40) { StartGame({}, frames); }
    Halden::SceneObject* At(const char* path) const { return engine->scene()->FindByPath(path); }
    // The holder found by path leads to an entity, and the entity to the generator. The list is
    // returned by reference, so callers see the scene's own plots in their current state.
    std::vector<Ploma::BuyablePlot>& Plots() const {
        auto* holder = At("Game/Managers/Field")->GetComponent<Orvane::EntityComponent>();
        return holder->owner()->GetComponent<Ploma::SowablePointsGeneratorComponent>()->currentBuyablePlots;
    }
};

TEST_F(LevelSetUpScene, AFirstStartOwnsPlotZeroAndOffersTheNext) {
    Start();
    const std::vector<Ploma::BuyablePlot>& plots = Plots();
    ASSERT_EQ(plots.size(), 9u);  // the first level: three rows of three
    EXPECT_TRUE(plots[0].isBought);
    // The flag marks the one plot on offer: with plot 0 owned, that is plot 1.
    EXPECT_TRUE(plots[1].sowablePoints->isInitiallyHasNoBorder);
    EXPECT_EQ(plots[1].price, 250);
    EXPECT_FALSE(plots[1].isBought);
    EXPECT_TRUE(At("World/Levels/Sunny Meadow")->activeSelf());
    EXPECT_FALSE(At("World/Levels/Apple Orchard")->activeSelf());
}

TEST_F(LevelSetUpScene, AHandWrittenSaveStartsItsLevelWithItsPlotsOwned) {
    const std::string text = SaveWith(
        1, R"({"levelName":"Sunny Meadow","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
           R"({"levelName":"Apple Orchard","currentPlotsBoughtCount":3,"hasCompletedTutorial":false})");
    ASSERT_TRUE(store.SetString("GameSave", text).ok());
    ASSERT_TRUE(store.SetString("FieldSave", R"({"levelName":"Apple Orchard"})").ok());  // an empty field
    Start();
    const std::vector<Ploma::BuyablePlot>& plots = Plots();
    ASSERT_EQ(plots.size(), 9u);  // three rows
    for (std::size_t i = 0; i < plots.size(); ++i) {
        // Plots are owned from the front of the list: a count of 3 covers 0, 1 and 2, which makes
        // plot 3 the next for sale.
        EXPECT_EQ(plots[i].isBought, i < 3) << "plot " << i;
        EXPECT_EQ(plots[i].sowablePoints->isInitiallyHasNoBorder, i == 3) << "plot " << i;
    }
    // Plot 1 costs 250 and each later one 200 more; plot 3 is two steps on, at 650.
    EXPECT_EQ(plots[3].price, 250 + 200 * 2);
    // The top fence 3 beyond three rows of 8; the ground from the yard up to it.
    EXPECT_FLOAT_EQ(At("World/TopBorder")->transform().position().z, 3.0f + 8.0f * 3.0f);
    // The ground reaches from -16 to the fence at 27, so its centre is 5.5 and its length 43.
    EXPECT_FLOAT_EQ(At("World/Ground")->transform().position().z, (-16.0f + 27.0f) / 2.0f);
    EXPECT_FLOAT_EQ(At("World/Ground")->transform().localScale().z, 27.0f + 16.0f);
    EXPECT_TRUE(At("World/Levels/Apple Orchard")->activeSelf());
    EXPECT_FALSE(At("World/Levels/Sunny Meadow")->activeSelf());
    EXPECT_TRUE(log.Texts(Log::Level::Warning).empty());
}

TEST_F(LevelSetUpScene, OutOfRangeSavedValuesAreCorrectedNotTrustedAndTheFileWaitsForTheNextSave) {
    const std::string text = SaveWith(
        12, R"({"levelName":"Golden Valley","currentPlotsBoughtCount":-4,"hasCompletedTutorial":false})");
    ASSERT_TRUE(store.SetString("GameSave", text).ok());
    ASSERT_TRUE(store.SetString("FieldSave", R"({"levelName":"Golden Valley"})").ok());  // an empty field
    Start(20);  // before the first automatic save
    const std::vector<std::string> warnings = log.Texts(Log::Level::Warning);
    // Both corrections of this start arrive in one warning. Index 12 falls to 4, the last of the
    // five levels, and that level's count of -4 rises to 1, as plot 0 is owned from the outset.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("gameData/currentLevelIndex: 12 -> 4"));
    EXPECT_THAT(warnings[0], HasSubstr("levels/Golden Valley/currentPlotsBoughtCount: -4 -> 1"));
    EXPECT_TRUE(At("World/Levels/Golden Valley")->activeSelf());
    EXPECT_TRUE(Plots()[0].isBought);
    EXPECT_FALSE(Plots()[1].isBought);
    EXPECT_EQ(store.GetString("GameSave").value, text) << "the stored text is only replaced by a save";

    // Long enough for an automatic save to run; it writes the values the game is playing with, so
    // the corrected ones replace the text.
    backend->RunFrames(*engine, 400);
    EXPECT_THAT(store.GetString("GameSave").value.value_or(""), HasSubstr(R"("currentLevelIndex":4)"));
    EXPECT_THAT(store.GetString("GameSave").value.value_or(""), HasSubstr(R"("currentPlotsBoughtCount":1)"));
}

}  // namespace
