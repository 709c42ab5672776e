/*
 * Drives a GameSession by hand on a headless backend, through Prepare, Attach, Run and Finish,
 * with a scene built in the test instead of a loaded one. The fixture writes a short touch script
 * into a temporary folder, and the tests compare what reaches the input sink, what the scene saves
 * when it is destroyed and the state file left on disk. The save appears only during Finish, so
 * the checks of the disk stand on both sides of that call.
 */
#include <nlohmann/json.hpp>

#include "app/GameSession.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/ExitCodes.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/storage/PreferencesStore.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;
using Kind = Halden::RawInputEvent::Kind;

namespace {

// Saves when its scene is torn down, as the game does.
struct SavesOnDestroy : Halden::ComponentBase<SavesOnDestroy, Halden::Behaviour> {
    // Left at 0, the component lets the run go on to its frame limit, which the first test needs
    // to reach all 8 frames.
    int quitOnFrame = 0;
    void Update(float) override {
        if (Halden::Time::Current().frameCount == quitOnFrame) {
            Halden::Application::Quit();
        }
    }
    // The frame count is stored as text, so the saved value tells when the scene came down. The
    // preferences must still be in place at this point.
    void OnDestroy() override {
        const std::int64_t frames = Halden::Time::Current().frameCount;
        EXPECT_TRUE(Halden::Preferences::Get().SetString("Progress", std::to_string(frames)).ok());
    }
};

struct Delivered {
    std::int64_t frame;
    Kind kind;
    glm::vec2 position;
    bool operator==(const Delivered&) const = default;
};

struct GameSessionTest : ::testing::Test {
    PlomaTest::TempDir dir;
    AppOptions options;

    void SetUp() override {
        options.headless = true;
        options.languages = {"en"};  // the texts it reads, whatever the machine speaks
        options.dataDir = dir.path() / "data";
        options.stateOut = dir.path() / "state.json";
        options.input = dir.path() / "touches.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before a session opens it.
        std::ofstream(*options.input) << "2 down 10 20\n4 move 30 40\n6 up\n";
    }
    void TearDown() override { Halden::Application::CancelQuit(); }

    // A missing file reads as an empty string, which is how a test sees that nothing has been
    // saved yet.
    std::string Saved() const {
        std::ifstream file(*options.dataDir / "Progress");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(GameSessionTest, RunsTheFramesReplaysTheScriptAndSavesOnTheWayOut) {
    options.frames = 8;
    GameSession session(options);
    ASSERT_EQ(session.Prepare(), EXIT_OK);
    Halden::HeadlessBackend backend({.screenSize = {540, 960}});
    session.Attach(backend, nullptr);
    session.engine().SetScene(std::make_unique<Halden::Scene>("Farm"));
    session.engine().scene()->CreateObject("Manager")->AddComponent<SavesOnDestroy>();
    // The handle must outlive Finish, because the level it adds is expected in the state file. It
    // is released only afterwards.
    auto provider = Halden::StateProviders::Add([](nlohmann::json& s) { s["level"] = 4; });

    std::vector<Delivered> delivered;
    // Stamps each event with the frame it arrives in, so the comparison checks the timing of the
    // replay as well as its order.
    backend.SetInputSink([&](const Halden::RawInputEvent& e) {
        delivered.push_back({Halden::Time::Current().frameCount, e.kind, e.position});
    });
    session.Run(backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); }, {});
    EXPECT_EQ(session.framesRun(), 8);
    // The script's "6 up" names no place, so the lift is expected where the move at frame 4 left
    // the pointer.
    EXPECT_EQ(delivered, (std::vector<Delivered>{{2, Kind::PointerDown, {10, 20}},
                                                 {4, Kind::PointerMove, {30, 40}},
                                                 {6, Kind::PointerUp, {30, 40}}}));

    // Run alone destroys nothing; the save comes when Finish takes the scene down.
    EXPECT_EQ(Saved(), "");
    EXPECT_EQ(session.Finish(backend, EXIT_OK), EXIT_OK);
    provider.Reset();
    EXPECT_EQ(session.engine().scene(), nullptr);
    EXPECT_EQ(Saved(), "8");
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(*options.stateOut));
    EXPECT_EQ(state["frames"], 8);
    EXPECT_EQ(state["scene"], "Farm");
    EXPECT_EQ(state["level"], 4);
}

TEST_F(GameSessionTest, AQuitFromTheGameEndsTheRunEarlyAndAFailedSnapshotFailsItAfterTheSave) {
    // The parent folder does not exist, so the snapshot cannot be written. Finish must report
    // that, yet the progress still has to be saved.
    options.stateOut = dir.path() / "missing" / "state.json";
    GameSession session(options);  // no frame limit
    ASSERT_EQ(session.Prepare(), EXIT_OK);
    Halden::HeadlessBackend backend;
    session.Attach(backend, nullptr);
    session.engine().SetScene(std::make_unique<Halden::Scene>("Farm"));
    // The frame that asks to quit is still counted, hence 3 frames run and "3" saved.
    session.engine().scene()->CreateObject("Manager")->AddComponent<SavesOnDestroy>()->quitOnFrame = 3;
    backend.SetInputSink([](const Halden::RawInputEvent&) {});
    session.Run(backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); }, {});
    EXPECT_EQ(session.framesRun(), 3);
    EXPECT_EQ(session.Finish(backend, EXIT_OK), EXIT_FAILED);
    EXPECT_EQ(Saved(), "3");
}

}  // namespace
