// The crop cycle played with scripted touches through the real game scene:
// the state snapshot tells what the field holds after each part of a drive,
// the recording sound device what a player would have heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/platform/storage/TempDir.hpp"
#include "tests/support/GameRun.hpp"

using nlohmann::json;

namespace {

// Plot 1, the one owned at a first start: centre (0, 4.5), 8 x 8.
constexpr float PLOT_MIN_X = -4.0f, PLOT_MAX_X = 4.0f, PLOT_MIN_Z = 0.5f, PLOT_MAX_Z = 8.5f;
// The drill's reach either side of the sower's line (x = 0) at the starting width.
constexpr float STRIP_HALF_WIDTH = 1.76f;
constexpr float STEP = 0.02f;

struct CropDrive : ::testing::Test {
    PlomaTest::TempDir dir;

    using Plays = PlomaTest::Plays;

    // Runs `script` from a first start and keeps the snapshot after each frame
    // in `at`, and in `heard` (when given) every sound played.
    std::map<std::int64_t, json> Drive(const char* script, std::int64_t frames,
                                       const std::vector<std::int64_t>& at, Plays* heard = nullptr) {
        std::map<std::int64_t, json> snapshots;
        std::int64_t lastSown = 0;
        double lastTime = 0.0;
        const PlomaTest::GameRun run{
            .dataDir = dir.path() / "data", .frames = frames, .script = script, .heard = heard};
        run.Play([&](std::int64_t frame, const json& state) {
            if (!state.contains("crops")) {
                return;  // still starting up
            }
            // Never more crops than physics steps since the last frame.
            const std::int64_t sown = state["crops"]["sownTotal"];
            const double time = state["gameTime"];
            EXPECT_LE(sown - lastSown, static_cast<std::int64_t>((time - lastTime) / STEP) + 1)
                << "frame " << frame;
            lastSown = sown;
            lastTime = time;
            if (std::find(at.begin(), at.end(), frame) != at.end()) {
                snapshots[frame] = state;
            }
        });
        return snapshots;
    }

    static void ExpectInStrip(const json& crops) {
        ASSERT_TRUE(crops.contains("area"));
        const json& area = crops["area"];
        EXPECT_GE(area["min"][0].get<float>(), std::max(PLOT_MIN_X, -STRIP_HALF_WIDTH));
        EXPECT_LE(area["max"][0].get<float>(), std::min(PLOT_MAX_X, STRIP_HALF_WIDTH));
        EXPECT_GE(area["min"][1].get<float>(), PLOT_MIN_Z);
        EXPECT_LE(area["max"][1].get<float>(), PLOT_MAX_Z);
    }
};

TEST_F(CropDrive, TheSowerPlantsAStripOfTheOwnedPlotThatGrowsInTheWheatsTime) {
    const auto states = Drive("sow_strip.txt", 720, {410, 710});
    const json& sown = states.at(410)["crops"];
    // Three columns of the plot's five, every row.
    EXPECT_EQ(sown["planted"], 15);
    EXPECT_EQ(sown["sownTotal"], 15);
    EXPECT_EQ(sown["growing"], 15);
    EXPECT_EQ(sown["kinds"]["Wheat"]["planted"], 15) << "plot 1 grows wheat";
    ExpectInStrip(sown);
    // The plots count the same: all on the owned one, none elsewhere.
    for (const json& plot : states.at(410)["plots"]) {
        EXPECT_EQ(plot["plantedPoints"], plot["owned"] ? 15 : 0) << "plot " << plot["index"];
    }
    EXPECT_TRUE(states.at(410)["workingAreas"].contains("sowing"));
    // The last was sown by frame 290; wheat takes 5 s.
    const json& grown = states.at(710)["crops"];
    EXPECT_EQ(grown["grown"], 15);
    EXPECT_EQ(grown["planted"], 15);
}

// Sowing starts as soon as the drill covers a free point, even while the
// plot's points still rise: the first pass sows the same strip.
TEST_F(CropDrive, AStripSownWhileThePlotRisesIsSownWhole) {
    const auto states = Drive("sow_early.txt", 260, {150, 250});
    EXPECT_EQ(states.at(150)["crops"]["planted"], 15) << "sown within the rise (210 frames)";
    EXPECT_EQ(states.at(250)["crops"]["planted"], 15);
    ExpectInStrip(states.at(250)["crops"]);
}

TEST_F(CropDrive, TheHarvesterCutsTheStripAndTheFreedPointsAreSownAgain) {
    const auto states = Drive("harvest_strip.txt", 1140, {525, 750, 1140});
    EXPECT_EQ(states.at(525)["tractor"]["name"], "SowingTractor");
    const json& cut = states.at(750);
    EXPECT_EQ(cut["tractor"]["name"], "HarvestingTractor");
    EXPECT_TRUE(cut["workingAreas"].contains("harvesting"));
    EXPECT_EQ(cut["crops"]["harvestedTotal"], 15);
    EXPECT_EQ(cut["crops"]["planted"], 0);
    EXPECT_EQ(cut["collector"]["count"], 15);
    EXPECT_EQ(cut["collector"]["capacity"], 25);
    EXPECT_EQ(cut["plots"][0]["plantedPoints"], 0) << "every harvested crop freed its point";

    const json& again = states.at(1140);
    EXPECT_EQ(again["tractor"]["name"], "SowingTractor");
    EXPECT_EQ(again["crops"]["sownTotal"], 30);
    EXPECT_EQ(again["crops"]["planted"], 15);
    ExpectInStrip(again["crops"]);
}

// A crop sown, grown or cut every physics step is up to 50 sounds a second:
// each is heard, but at the pace and the number at once its clip allows,
// a little higher or lower every time.
TEST_F(CropDrive, SowingGrowingAndCuttingAreHeardAsAPatterNotARoar) {
    Plays heard;
    const auto states = Drive("harvest_strip.txt", 1140, {1140}, &heard);
    const json& end = states.at(1140);
    struct Case {
        const char* clip;
        std::int64_t triggered;
    };
    const Case cases[] = {
        {"SoundSow", end["crops"]["sownTotal"]},
        {"SoundCropPop", end["crops"]["harvestedTotal"]},  // every harvested crop had grown
        {"SoundCut", end["crops"]["harvestedTotal"]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const json recipe = json::parse(std::ifstream(std::filesystem::path(PLOMA_SOURCE_DIR) /
                                                      "assets/data" / (std::string(c.clip) + ".asset.json")));
        const double length = recipe["length"];
        const double spacing = recipe["minSpacing"];
        const int voices = recipe["maxVoices"];
        Plays plays;
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(plays),
                     [&](const auto& play) { return play.clip == c.clip; });
        EXPECT_GE(c.triggered, 15);
        EXPECT_GE(plays.size(), static_cast<std::size_t>(c.triggered / 4)) << "heard all through the drive";
        EXPECT_LT(plays.size(), static_cast<std::size_t>(c.triggered))
            << "crops in the same moment share a sound";
        float lowest = 10.0f;
        float highest = 0.0f;
        for (std::size_t i = 0; i < plays.size(); ++i) {
            lowest = std::min(lowest, plays[i].pitch);
            highest = std::max(highest, plays[i].pitch);
            if (i > 0) {
                EXPECT_GE(plays[i].time - plays[i - 1].time, spacing - 1e-3) << "play " << i;
            }
            // Voices still sounding when this one starts, itself included.
            int sounding = 0;
            for (std::size_t j = 0; j <= i; ++j) {
                sounding += plays[j].time + length / plays[j].pitch > plays[i].time + 1e-3 ? 1 : 0;
            }
            EXPECT_LE(sounding, voices) << "play " << i;
        }
        EXPECT_GT(highest / lowest, 1.02f) << "not the same sound every time";
        EXPECT_LT(highest / lowest, 1.5f) << "gently varied";
    }
    EXPECT_GT(end["audio"]["limited"].get<std::int64_t>(), 0) << "the bursts were thinned out";
}

}  // namespace
