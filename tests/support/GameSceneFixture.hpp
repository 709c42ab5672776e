#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetStore.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/SessionScope.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"

namespace Orvane {
class GameEvent;
class Singleton;
}  // namespace Orvane

namespace Ploma {
class GameManager;
}  // namespace Ploma

namespace PlomaTest {

// The game's process-wide slots installed as a session installs them, on a
// memory store of the test's own and the repository's assets: each test
// starts as a fresh program would, with no progress holder yet, and leaves
// the process as it found it. The log is captured for the whole test.
class GameStoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An engine hosted by `backend`, whose scenes load from `assets`.
    std::unique_ptr<Halden::Engine> MakeEngine(Halden::Backend& backend);
    // The progress holder as a scene start makes it, with what the store
    // holds read, for a test that runs systems without a scene; the slots
    // remove it again.
    Orvane::Singleton& MakeProgress();

    Halden::MemoryPreferencesStore store;
    Halden::AssetStore assets{PLOMA_SOURCE_DIR "/assets"};
    Halden::Log::Capture log;
    Halden::SessionScope scope;
};

// The real game scene run headless on the fixture's store and assets.
class GameSceneFixture : public GameStoreFixture {
protected:
    // The screen of a phone held upright.
    static Halden::HeadlessBackend::Settings Phone() {
        return {.screenSize = {540, 960}, .touchScreen = true};
    }

    // Quits, then removes the slots (the input, a debug run a test asked for, ...).
    void TearDown() override;

    // Opens the run's sound on a recording device: `device` hears what a
    // player would. Before StartGame.
    void RecordSound();
    // Makes a backend with `settings` and the engine on it, loads the game
    // scene with no finger on the screen and runs `frames`.
    void StartGame(const Halden::HeadlessBackend::Settings& settings, int frames);
    // As a player quitting: the scene is torn down, so the game saves; the
    // engine goes before the backend that hosts it.
    void Quit();

    // The running game's manager and its event bus.
    Ploma::GameManager& Manager() const;
    Orvane::GameEvent& Bus() const;
    // The run's state snapshot as the game reports it now, and the progress
    // the store holds ({} when none).
    nlohmann::json State() const;
    nlohmann::json Saved() const;
    // `count` grown crops of `kind` cut by the harvester, as the crop system cuts them.
    void Harvest(const char* kind, int count);

    // How a thumb steers: where it rests on the screen, how near the ground
    // point the tractor counts as there (the stick goes back to the middle),
    // and how many frames it is given after the lift.
    struct Thumb {
        glm::vec2 rest;
        float near = 0.0f;
        int settle = 1;
    };
    // A thumb held on the screen steering the driven tractor towards a ground
    // point, as a player's would: the stick points where the tractor should go
    // (right is +x, up the screen is +z). Stops when `done` says so or after
    // `maxFrames`; answers whether it was done.
    bool Steer(const Thumb& thumb, glm::vec2 target, const std::function<bool()>& done, int maxFrames);

    std::unique_ptr<Halden::AudioService> audio;
    Halden::RecordingAudioDevice* device = nullptr;
    std::unique_ptr<Halden::HeadlessBackend> backend;
    std::unique_ptr<Halden::Engine> engine;
};

}  // namespace PlomaTest
