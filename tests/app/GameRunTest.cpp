// The real game through a GameSession, headless, as the program runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/services/touch/MultiPlatformTouchUtils.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/Screen.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/TextureLibrary.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/FilePreferencesStore.hpp"
#include "platform/storage/Preferences.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;

namespace {

struct GameRunTest : ::testing::Test {
    PlomaTest::TempDir dir;

    AppOptions Options(const std::string& script, std::int64_t frames) const {
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = dir.path() / "data";
        if (!script.empty()) {
            options.input = dir.path() / "touches.txt";
            std::ofstream(*options.input) << script;
        }
        return options;
    }
    void TearDown() override { Halden::Application::CancelQuit(); }
};

// One run of the game scene; `everyFrame` sees the session after each frame.
template <class F>
int Play(const AppOptions& options, F&& everyFrame) {
    GameSession session(options);
    EXPECT_EQ(session.Prepare(), EXIT_OK);
    Halden::HeadlessBackend backend({.screenSize = {540, 960}});
    session.Attach(backend, nullptr);
    EXPECT_EQ(session.LoadFirstScene(), EXIT_OK);
    session.Run(
        backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); },
        [&] { everyFrame(session, backend); });
    return session.Finish(backend, EXIT_OK);
}

glm::vec2 TractorAt(const nlohmann::json& snapshot) {
    return {snapshot["tractor"]["position"][0].get<float>(), snapshot["tractor"]["position"][1].get<float>()};
}

TEST_F(GameRunTest, ACancelledTouchStopsTheTractorAndHidesThePadAsALiftDoes) {
    // After the fade: drag the stick up, then the system takes the touch away.
    const std::string script = "60 down 270 300\n61 move 270 330\n62 move 270 420\n150 cancel\n";
    std::optional<glm::vec2> atCancel;
    std::optional<glm::vec2> later;
    bool padShown = false;
    bool padShownAtEnd = true;
    Play(Options(script, 260), [&](GameSession& session, Halden::HeadlessBackend& backend) {
        const Halden::SceneObject* paddle = session.engine().scene()->FindByPath("Canvas/VirtualPad/Paddle");
        ASSERT_NE(paddle, nullptr);
        const std::int64_t frame = session.framesRun();
        if (frame == 100) {
            padShown = paddle->activeSelf();
        }
        // The tractor coasts to a halt for a moment after the finger goes.
        if (frame == 200) {
            atCancel = TractorAt(session.Snapshot(backend));
        }
        if (frame == 260) {
            later = TractorAt(session.Snapshot(backend));
            padShownAtEnd = paddle->activeSelf();
        }
    });
    EXPECT_TRUE(padShown) << "the drag did not bring the pad up";
    EXPECT_FALSE(padShownAtEnd) << "the pad stays up after the touch was cancelled";
    ASSERT_TRUE(atCancel && later);
    EXPECT_LT(glm::distance(*atCancel, *later), 0.01f)
        << "the tractor drives on with no finger on the screen";
}

// Whatever a session put in place goes with it, in reverse: a finger left on
// the screen, its stores, its providers of the state snapshot, its screen.
TEST_F(GameRunTest, ASessionLeavesTheProcessAsItFoundIt) {
    const std::size_t providers = Halden::StateProviders::count();
    const std::string textures = Halden::TextureLibrary::Instance().assetsRoot();
    const int width = Halden::Screen::width;
    AppOptions options = Options("60 down 270 300\n61 move 270 330\n", 90);
    options.debug = true;
    std::vector<std::string> slots;
    bool touched = false;
    ASSERT_EQ(Play(options,
                   [&](GameSession& session, Halden::HeadlessBackend&) {
                       slots = session.scope().slots();
                       touched = touched || Halden::Input::touchCount() == 1;
                   }),
              EXIT_OK);
    EXPECT_TRUE(touched);
    EXPECT_EQ(slots,
              (std::vector<std::string>{"file exchange", "preferences store", "assets", "sound", "game types",
                                        "application", "preferences", "save service assets", "texture folder",
                                        "screen", "touches", "languages", "progress"}));
    EXPECT_EQ(Orvane::Singleton::instance, nullptr);
    EXPECT_EQ(Halden::Preferences::Find(), nullptr);
    EXPECT_EQ(Halden::StateProviders::count(), providers);
    EXPECT_EQ(Halden::TextureLibrary::Instance().assetsRoot(), textures);
    EXPECT_EQ(Halden::Screen::width, width);
    EXPECT_FALSE(Halden::Application::isDebugRun());
    EXPECT_EQ(Halden::Input::touchCount(), 0);
    EXPECT_FALSE(Orvane::MultiPlatformTouchUtils::isObjCovering);
}

// The persistence holder lives for the process, the preferences and asset
// stores for one session: a second session must read and write its own
// stores, never the first one's.
TEST_F(GameRunTest, TwoSessionsInOneProcessEachSaveAndLoadThroughTheirOwnStore) {
    const auto noop = [](GameSession&, Halden::HeadlessBackend&) {};
    ASSERT_EQ(Play(Options("", 30), noop), EXIT_OK);
    EXPECT_EQ(Orvane::Singleton::instance, nullptr) << "the progress and its assets went with their session";

    // Between the runs the player's save changes on disk.
    nlohmann::json saved =
        nlohmann::json::parse(*Halden::FilePreferencesStore(dir.path() / "data").GetString("GameSave").value);
    saved["gameData"]["currentMoney"] = 120;
    ASSERT_TRUE(Halden::FilePreferencesStore(dir.path() / "data").SetString("GameSave", saved.dump()).ok());

    int moneySeen = -1;
    bool resourceLoaded = false;
    ASSERT_EQ(Play(Options("", 30),
                   [&](GameSession&, Halden::HeadlessBackend&) {
                       moneySeen = Orvane::Singleton::instance->saveData.gameData.currentMoney;
                       resourceLoaded = Orvane::Singleton::instance->resourceData != nullptr;
                   }),
              EXIT_OK);
    EXPECT_EQ(moneySeen, 120);
    EXPECT_TRUE(resourceLoaded);
    const nlohmann::json again =
        nlohmann::json::parse(*Halden::FilePreferencesStore(dir.path() / "data").GetString("GameSave").value);
    EXPECT_EQ(again["gameData"]["currentMoney"], 120);

    // A third run, on a data folder of its own, quits before its save is read:
    // it writes nothing, least of all the last run's progress.
    AppOptions elsewhere = Options("", 1);
    elsewhere.dataDir = dir.path() / "elsewhere";
    ASSERT_EQ(Play(elsewhere, noop), EXIT_OK);
    const std::optional<std::string> stray =
        Halden::FilePreferencesStore(dir.path() / "elsewhere").GetString("GameSave").value;
    EXPECT_FALSE(stray.has_value()) << *stray;
}

}  // namespace
