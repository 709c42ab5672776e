// The field across restarts of the real game: what stands on it, what lies on
// the trailer and which tractor is driven come back as they were; a field
// record that does not fit starts a fresh field and costs no progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/FilePreferencesStore.hpp"
#include "tests/platform/storage/TempDir.hpp"
#include "tests/support/GameRun.hpp"

using nlohmann::json;

namespace {

struct FieldRestart : ::testing::Test {
    PlomaTest::TempDir dir;

    // The snapshot after the last frame of a run from what the folder holds.
    json Run(std::int64_t frames, const char* script = nullptr) const {
        json last;
        const PlomaTest::GameRun run{.dataDir = dir.path() / "data", .frames = frames, .script = script};
        run.Play([&](std::int64_t, const json& state) { last = state; });
        return last;
    }
    Halden::FilePreferencesStore Store() const { return Halden::FilePreferencesStore(dir.path() / "data"); }
    void SetUp() override { std::filesystem::create_directories(dir.path() / "data"); }
    json Stored(const char* key) const { return json::parse(Store().GetString(key).value.value_or("null")); }
};

// sow_strip.txt sows 15 wheat (5 s to grow) by frame 300.
TEST_F(FieldRestart, ASownStripComesBackAndGoesOnGrowingInGameTime) {
    const json before = Run(330, "sow_strip.txt");
    ASSERT_EQ(before["crops"]["planted"], 15);
    ASSERT_EQ(before["crops"]["grown"], 0);
    const json field = Stored("FieldSave");
    ASSERT_EQ(field["crops"].size(), 15u);
    EXPECT_EQ(field["levelName"], "Sunny Meadow");
    EXPECT_EQ(field["driven"], "SowingTractor");

    // Each crop has grown 0.5 to 0.75 s of its 5 by frame 330; another 200
    // frames leave them short of it. Wall time in between counts for nothing.
    const json soon = Run(200);
    EXPECT_EQ(soon["crops"]["planted"], 15);
    EXPECT_EQ(soon["crops"]["grown"], 0);
    EXPECT_EQ(soon["plots"][0]["plantedPoints"], 15);
    const auto standsWhereItStood = [&](const json& state) {
        EXPECT_NEAR(state["tractor"]["position"][0].get<float>(),
                    before["tractor"]["position"][0].get<float>(), 0.05f);
        EXPECT_NEAR(state["tractor"]["position"][1].get<float>(),
                    before["tractor"]["position"][1].get<float>(), 0.05f);
    };
    standsWhereItStood(soon);
    // The second run's growth counts: 1.5 s more are plenty.
    const json grown = Run(150);
    EXPECT_EQ(grown["crops"]["grown"], 15);
    standsWhereItStood(grown);
}

// harvest_strip.txt cuts the strip with the harvester by frame 750.
TEST_F(FieldRestart, AnUnsoldLoadComesBackOnTheTrailerWithTheHarvesterDriven) {
    const json before = Run(760, "harvest_strip.txt");
    ASSERT_EQ(before["collector"]["count"], 15);
    ASSERT_EQ(before["tractor"]["name"], "HarvestingTractor");

    const json after = Run(60);
    EXPECT_EQ(after["collector"]["count"], 15);
    EXPECT_EQ(after["tractor"]["name"], "HarvestingTractor");
    EXPECT_NEAR(after["tractor"]["position"][0].get<float>(), before["tractor"]["position"][0].get<float>(),
                0.05f);
    EXPECT_NEAR(after["tractor"]["position"][1].get<float>(), before["tractor"]["position"][1].get<float>(),
                0.05f);
    EXPECT_EQ(after["crops"]["planted"], 0);
    const json field = Stored("FieldSave");
    ASSERT_EQ(field["load"].size(), 1u);
    EXPECT_EQ(field["load"][0]["kind"], "Wheat");
    EXPECT_EQ(field["load"][0]["count"], 15);
}

// Every case keeps the progress whole: 700 money, four plots, a speed upgrade.
TEST_F(FieldRestart, ADamagedOrStaleFieldStartsAFreshFieldAndKeepsTheProgress) {
    const json progress = {
        {"gameData", {{"currentLevelIndex", 0}, {"currentMoney", 700}}},
        {"harvestStat",
         {{"currentMaxHarvestIncrement", 0},
          {"currentWidthIncrement", 0.0},
          {"currentMaxHarvestUpgradeIndex", 0},
          {"currentWidthUpgradeIndex", 0}}},
        {"movementStat", {{"currentMoveSpeedIncrement", 100}, {"currentMoveSpeedUpgradeIndex", 1}}},
        {"levels",
         {{{"levelName", "Sunny Meadow"}, {"currentPlotsBoughtCount", 4}, {"hasCompletedTutorial", true}}}}};
    const std::string crop = R"({"plot":0,"point":3,"kind":"Wheat","growth":1.0})";
    struct Case {
        const char* name;
        std::string field;
    };
    const Case cases[] = {
        {"damaged", R"({"levelName":"Sunny Meadow","crops":[)"},
        {"of another level", R"({"levelName":"Apple Orchard","crops":[)" + crop + "]}"},
        {"a point the plot does not have",
         R"({"levelName":"Sunny Meadow","crops":[{"plot":0,"point":999,"kind":"Wheat","growth":1.0}]})"},
        {"a plot not owned",
         R"({"levelName":"Sunny Meadow","crops":[{"plot":8,"point":0,"kind":"Pumpkin","growth":1.0}]})"},
        {"the wrong kind for the plot",
         R"({"levelName":"Sunny Meadow","crops":[{"plot":0,"point":3,"kind":"Corn","growth":1.0}]})"},
        {"a load over capacity", R"({"levelName":"Sunny Meadow","load":[{"kind":"Wheat","count":500}]})"},
        {"a wrong-typed member", R"({"levelName":"Sunny Meadow","crops":[{"plot":"0","point":3}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Store().SetString("GameSave", progress.dump()).ok());
        ASSERT_TRUE(Store().SetString("FieldSave", c.field).ok());
        ASSERT_TRUE(Store().DeleteKey("FieldSave.damaged").ok());
        const json state = Run(30);
        EXPECT_EQ(state["crops"]["planted"], 0);
        EXPECT_EQ(state["money"], 700);
        EXPECT_EQ(state["level"]["plotsOwned"], 4);
        EXPECT_EQ(state["upgrades"]["speed"]["bought"], 1);
        EXPECT_EQ(Store().GetString("FieldSave.damaged").value, c.field) << "kept aside as it was";
        EXPECT_EQ(Stored("GameSave")["gameData"]["currentMoney"], 700);
        EXPECT_EQ(Stored("FieldSave")["levelName"], "Sunny Meadow") << "the fresh field is saved";
    }
}

}  // namespace
