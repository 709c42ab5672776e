// The crop cycle played with scripted touches through the real game scene:
// the state snapshot tells what the field holds after each part of a drive.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "framework/services/save/Singleton.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/input/Input.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;
using nlohmann::json;

namespace {

// Plot 1, the one owned at a first start: centre (0, 4.5), 8 x 8.
constexpr float PLOT_MIN_X = -4.0f, PLOT_MAX_X = 4.0f, PLOT_MIN_Z = 0.5f, PLOT_MAX_Z = 8.5f;
// The drill's reach either side of the sower's line (x = 0) at the starting width.
constexpr float STRIP_HALF_WIDTH = 1.76f;
constexpr float STEP = 0.02f;

struct CropDrive : ::testing::Test {
    PlomaTest::TempDir dir;

    // The progress holder lives for the process and keeps the store it first
    // found; each run here is a first start with a store of its own.
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget() {
        Orvane::Singleton::instance.reset();
        Orvane::Singleton::SetStore(nullptr);
    }

    // Runs `script` from a first start and keeps the snapshot after each frame in `at`.
    std::map<std::int64_t, json> Drive(const char* script, std::int64_t frames,
                                       const std::vector<std::int64_t>& at) {
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = dir.path() / "data";
        options.input = std::filesystem::path(PLOMA_SOURCE_DIR) / "tests/app" / script;
        // The backend hosts the session's engine, so it outlives it.
        Halden::HeadlessBackend backend(
            {.frameTime = 1.0f / 60.0f, .screenSize = {540, 960}, .touchScreen = true});
        GameSession session(options);
        EXPECT_EQ(session.Prepare(), EXIT_OK);
        session.Attach(backend, nullptr);
        EXPECT_EQ(session.LoadFirstScene(), EXIT_OK);
        std::map<std::int64_t, json> snapshots;
        std::int64_t lastSown = 0;
        double lastTime = 0.0;
        while (!session.Finished()) {
            session.Step(backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); });
            const json state = session.Snapshot(backend);
            if (!state.contains("crops")) {
                continue;  // still starting up
            }
            // Never more crops than physics steps since the last frame.
            const std::int64_t sown = state["crops"]["sownTotal"];
            const double time = state["gameTime"];
            EXPECT_LE(sown - lastSown, static_cast<std::int64_t>((time - lastTime) / STEP) + 1)
                << "frame " << session.framesRun();
            lastSown = sown;
            lastTime = time;
            if (std::find(at.begin(), at.end(), session.framesRun()) != at.end()) {
                snapshots[session.framesRun()] = state;
            }
        }
        EXPECT_EQ(session.Finish(backend, EXIT_OK), EXIT_OK);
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

}  // namespace
