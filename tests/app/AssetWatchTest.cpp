// --watch on the real game scene: an edited file reloads the scene behind the
// fade with the progress kept; a broken one is shown on screen while the game
// plays on with the last good files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AuthoringBanner.hpp"
#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Application.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;

namespace {

// The repository's assets copied where the test may change them, read
// through $PLOMA_ASSETS as an author's run would.
struct AssetWatchTest : ::testing::Test {
    // Must stay the first member: assets is initialised from its path, and members are built in
    // the order they are declared.
    PlomaTest::TempDir dir;
    std::filesystem::path assets = dir.path() / "assets";
    std::string previousAssets;

    void SetUp() override {
        std::filesystem::copy(PLOMA_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
        // Copied into a string before setenv runs, because the pointer getenv returns may not
        // survive a change to the environment.
        if (const char* set = std::getenv("PLOMA_ASSETS")) {
            previousAssets = set;
        }
        // The final 1 makes setenv replace a value that is already there.
        setenv("PLOMA_ASSETS", assets.c_str(), 1);
        // Two plots owned and money in hand: the progress a reload must keep.
        std::filesystem::create_directories(dir.path() / "data");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement. The goal is not part of the save; it comes from the level asset, which is why
        // a reload can change it while 640 money and 2 plots stay.
        std::ofstream(dir.path() / "data" / "GameSave")
            << R"({"gameData":{"currentLevelIndex":0,"currentMoney":640},)"
               R"("harvestStat":{"currentMaxHarvestIncrement":0,"currentWidthIncrement":0.0,)"
               R"("currentMaxHarvestUpgradeIndex":0,"currentWidthUpgradeIndex":0},)"
               R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},)"
               R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":2,"hasCompletedTutorial":true}]})";
    }
    void TearDown() override {
        setenv("PLOMA_ASSETS", previousAssets.c_str(), 1);
        // A static call, not tied to one session: it clears a quit request so that the next test
        // in this process does not start with it.
        Halden::Application::CancelQuit();
    }

    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(assets / file) << text;
    }
    // A file that cannot be opened gives an empty string; the caller's search for the goal then
    // fails the test.
    std::string Read(const std::string& file) const {
        std::ifstream in(assets / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Plays `frames` frames with --watch; `at[frame]` runs before that frame.
    using Look = std::function<void(GameSession&, const Halden::HeadlessBackend&)>;
    // Runs Prepare, Attach, LoadFirstScene, the steps and Finish in that order. A failed ASSERT
    // here returns from Play, not from the test that called it.
    void Play(std::int64_t frames, const std::map<std::int64_t, Look>& at) {
        AppOptions options;
        options.headless = true;
        options.languages = {"en"};  // the texts it reads, whatever the machine speaks
        options.watch = true;
        options.frames = frames;
        options.dataDir = dir.path() / "data";
        GameSession session(options);
        ASSERT_EQ(session.Prepare(), EXIT_OK);
        Halden::HeadlessBackend backend({.screenSize = {540, 960}});
        session.Attach(backend, nullptr);
        ASSERT_EQ(session.LoadFirstScene(), EXIT_OK);
        while (!session.Finished()) {
            // framesRun() counts the frames already done, so key 60 runs after 60 frames. In a run
            // of 240 the last key that is reached is 239.
            if (const auto it = at.find(session.framesRun()); it != at.end()) {
                it->second(session, backend);
            }
            // Events that Step hands out are queued on the same backend.
            session.Step(backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); });
        }
        session.Finish(backend, EXIT_OK);
    }
};

// Null when no banner object is in the current scene, which is how the tests tell that no message
// is showing.
const Halden::Text* Banner(GameSession& session) {
    const Halden::SceneObject* banner = session.engine().scene()->Find(AuthoringBanner::OBJECT_NAME);
    return banner != nullptr ? banner->GetComponentInChildren<Halden::Text>() : nullptr;
}

TEST_F(AssetWatchTest, AnEditedGoalIsPlayedAfterTheReloadWithTheProgressKept) {
    std::string level = Read("data/Level_1.asset.json");
    const std::string goal = "\"moneyForNextLevel\": 1000,";
    ASSERT_NE(level.find(goal), std::string::npos);
    // Edited in memory only; the file changes when the look at frame 60 writes it.
    level.replace(level.find(goal), goal.size(), "\"moneyForNextLevel\": 1234,");

    // Kept for its address alone: after the reload the scene it points to may be gone, so it must
    // not be dereferenced.
    const Halden::Scene* first = nullptr;
    nlohmann::json before, after;
    // The looks capture locals by reference, which works because Play runs them before it returns.
    // From the edit at 60 to the look at 239 there are 179 frames for the change to be noticed and
    // the scene to be loaded again.
    Play(240, {{60,
                [&](GameSession& s, const Halden::HeadlessBackend& b) {
                    first = s.engine().scene();
                    before = s.Snapshot(b);
                    Write("data/Level_1.asset.json", level);
                }},
               {239, [&](GameSession& s, const Halden::HeadlessBackend& b) {
                    EXPECT_NE(s.engine().scene(), first) << "the scene was loaded again";
                    EXPECT_EQ(Banner(s), nullptr);
                    after = s.Snapshot(b);
                }}});
    // The old goal is checked as well, so that 1234 can only come from the edit.
    EXPECT_EQ(before["level"]["goal"], 1000);
    EXPECT_EQ(after["level"]["goal"], 1234);
    EXPECT_EQ(after["money"], 640);
    EXPECT_EQ(after["level"]["plotsOwned"], 2);
}

TEST_F(AssetWatchTest, ABrokenFileIsShownOnScreenAndTheGamePlaysOnWithTheLastGoodFiles) {
    const Halden::Scene* first = nullptr;
    std::string shown;
    nlohmann::json later;
    Play(300, {{60,
                [&](GameSession& s, const Halden::HeadlessBackend&) {
                    first = s.engine().scene();
                    // Well-formed JSON with a wrong value type, so the fault lies in the field and
                    // not in the syntax.
                    Write("data/Level_1.asset.json", R"({"type": "LevelData", "moneyForNextLevel": "lots"})");
                }},
               {120,
                [&](GameSession& s, const Halden::HeadlessBackend&) {
                    // Guards the dereference on the next line: on failure it leaves this lambda.
                    ASSERT_NE(Banner(s), nullptr) << "the fault is on screen";
                    shown = Banner(s)->text();
                }},
               // Mended: the message goes with the reload.
               {150,
                [&](GameSession&, const Halden::HeadlessBackend&) {
                    // The target exists, and copy_file reports an error for that unless told to
                    // overwrite.
                    std::filesystem::copy_file(PLOMA_SOURCE_DIR "/assets/data/Level_1.asset.json",
                                               assets / "data/Level_1.asset.json",
                                               std::filesystem::copy_options::overwrite_existing);
                }},
               {299, [&](GameSession& s, const Halden::HeadlessBackend& b) {
                    EXPECT_EQ(Banner(s), nullptr);
                    later = s.Snapshot(b);
                }}});
    // The message has to name the file, the field's path inside it and the type that was wanted.
    EXPECT_NE(shown.find("Level_1.asset.json"), std::string::npos) << shown;
    EXPECT_NE(shown.find("/moneyForNextLevel"), std::string::npos) << shown;
    EXPECT_NE(shown.find("expected an integer"), std::string::npos) << shown;
    // The snapshot is taken before the last of the 300 frames, so 299 shows that the game kept
    // stepping through the fault.
    EXPECT_EQ(later["frames"], 299);
    EXPECT_EQ(later["level"]["goal"], 1000);
    EXPECT_EQ(later["money"], 640);
}

}  // namespace
