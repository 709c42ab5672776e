// --record and its replay on the real game scene, in process: an autoplayed
// session from a save, at uneven frame times, replayed headless ends in the
// same game, snapshot and save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Application.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;

namespace {

constexpr std::int64_t FRAMES = 2400;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SessionRecordTest : ::testing::Test {
    PlomaTest::TempDir dir;
    void TearDown() override { Halden::Application::CancelQuit(); }

    // One run; `frameTime(frame)` of 0 leaves the backend's own.
    template <class F>
    nlohmann::json Play(const AppOptions& options, F frameTime) {
        GameSession session(options);
        EXPECT_EQ(session.Prepare(), EXIT_OK);
        Halden::HeadlessBackend backend({.screenSize = {540, 960}});
        session.Attach(backend, nullptr);
        EXPECT_EQ(session.LoadFirstScene(), EXIT_OK);
        while (!session.Finished()) {
            if (const float seconds = frameTime(session.framesRun() + 1); seconds > 0.0f) {
                backend.OverrideNextFrameTime(seconds);
            }
            session.Step(backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); });
        }
        nlohmann::json snapshot = session.Snapshot(backend);
        EXPECT_EQ(session.Finish(backend, EXIT_OK), EXIT_OK);
        snapshot.erase("autopilot");  // the replay plays without one
        return snapshot;
    }
};

TEST_F(SessionRecordTest, AnAutoplayedSessionAtUnevenFrameTimesReplaysToTheSameGame) {
    const std::filesystem::path played = dir.path() / "played";
    std::filesystem::create_directories(played);
    // On the second level, with money and upgrades: the save the recording starts from.
    const std::string save =
        R"({"gameData":{"currentLevelIndex":1,"currentMoney":730},"harvestStat":{"currentMaxHarvestIncrement":10,)"
        R"("currentWidthIncrement":0.0,"currentMaxHarvestUpgradeIndex":1,"currentWidthUpgradeIndex":0},)"
        R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},"levels":[)"
        R"({"levelName":"Sunny Meadow","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
        R"({"levelName":"Apple Orchard","currentPlotsBoughtCount":2,"hasCompletedTutorial":true}]})";
    std::ofstream(played / "GameSave") << save;

    AppOptions recording;
    recording.headless = true;
    recording.languages = {"en"};  // whatever the machine speaks
    recording.autoplay = true;
    recording.frames = FRAMES;
    recording.dataDir = played;
    recording.record = dir.path() / "session.txt";
    // A window's clock: mostly 60 Hz, now and then a slow frame or a fast one.
    const nlohmann::json original = Play(recording, [](std::int64_t frame) {
        return frame % 7 == 0   ? 0.05f
               : frame % 5 == 0 ? 0.008f
                                : 1.0f / 60.0f + 0.001f * static_cast<float>(frame % 3);
    });
    const std::string script = ReadFile(*recording.record);
    EXPECT_NE(script.find("save GameSave " + save), std::string::npos) << "the save it started from";
    EXPECT_NE(script.find(" dt 0.05"), std::string::npos);
    EXPECT_GT(original["money"].get<int>(), 0);

    AppOptions replay;
    replay.headless = true;
    replay.languages = {"en"};
    replay.frames = FRAMES;
    replay.dataDir = dir.path() / "replayed";  // a fresh folder: the recording brings the save
    replay.input = recording.record;
    const nlohmann::json replayed = Play(replay, [](std::int64_t) { return 0.0f; });

    EXPECT_EQ(original, replayed);
    EXPECT_EQ(ReadFile(played / "GameSave"), ReadFile(*replay.dataDir / "GameSave"));
    EXPECT_EQ(ReadFile(played / "FieldSave"), ReadFile(*replay.dataDir / "FieldSave"));
    EXPECT_FALSE(ReadFile(played / "FieldSave").empty()) << "the field was saved too";
}

}  // namespace
