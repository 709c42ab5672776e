/*
 * Plays a whole headless game session from start-up to quit and hands the state after each frame
 * to a callback. Play does all the work in a fixed order; Snapshots is Play with a callback that
 * keeps what it is given.
 */
#include "tests/support/GameRun.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/input/Input.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

namespace PlomaTest {

void GameRun::Play(const FrameSeen& everyFrame) const {
    PlomaApp::AppOptions options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = dataDir;
    options.languages = {"en"};
    options.autoplay = autoplay;
    // Resolved from the source folder, so the working directory of the test run does not matter.
    if (script != nullptr) {
        options.input = std::filesystem::path(PLOMA_SOURCE_DIR) / "tests/app" / script;
    }
    // The backend hosts the session's engine, so it outlives it.
    Halden::HeadlessBackend backend(
        {.frameTime = 1.0f / 60.0f, .screenSize = {540, 960}, .touchScreen = true});
    PlomaApp::GameSession session(options);
    EXPECT_EQ(session.Prepare(), PlomaApp::EXIT_OK);
    session.Attach(backend, nullptr);
    // Opened before the first scene loads, so sounds that start with the scene are recorded too.
    Halden::RecordingAudioDevice* device =
        heard != nullptr ? AudioTest::OpenRecording(session.audio()) : nullptr;
    EXPECT_EQ(session.LoadFirstScene(), PlomaApp::EXIT_OK);
    while (!session.Finished()) {
        session.Step(backend, [&](const Halden::RawInputEvent& e) { backend.QueueInput(e); });
        // Taken after the step, so the callback sees the state that frame left.
        everyFrame(session.framesRun(), session.Snapshot(backend));
    }
    if (device != nullptr) {
        *heard = device->plays();
    }
    EXPECT_EQ(session.Finish(backend, PlomaApp::EXIT_OK), PlomaApp::EXIT_OK);
}

std::vector<nlohmann::json> GameRun::Snapshots() const {
    std::vector<nlohmann::json> states;
    // The state is only lent to the callback, so each one is copied into the list.
    Play([&states](std::int64_t, const nlohmann::json& state) { states.push_back(state); });
    return states;
}

}  // namespace PlomaTest
