/*
 * Runs a headless game session from a save written to a fresh temporary folder, with an autopilot
 * feeding its input. Construction prepares the session, attaches the backend and loads the first
 * scene, leaving a message in error_ on failure; after that Play alternates Look and Frame, so
 * input is fed before the frame that follows it.
 */
#include "bench/game/AutoplayedGame.hpp"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/input/Input.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace PlomaBench {

AutoplayedGame::AutoplayedGame(const std::string& folder, const char* save)
    : data_(std::filesystem::temp_directory_path() / folder),
      backend_({.frameTime = 1.0f / 60.0f, .screenSize = {540, 960}, .touchScreen = true}),
      feed_([](const Halden::RawInputEvent& e) { Halden::Input::Feed(e); }) {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    // The temporary stream closes at the end of this statement, so the save is on disk before the
    // session starts.
    std::ofstream(data_ / "GameSave") << save;
    // The repository's assets, however the other benchmarks set up the store.
    setenv("PLOMA_ASSETS", PLOMA_SOURCE_DIR "/assets", 0);
    PlomaApp::AppOptions options;
    options.headless = true;
    options.dataDir = data_;
    session_ = std::make_unique<PlomaApp::GameSession>(options);
    if (session_->Prepare() != 0) {
        error_ = "the session did not start";
        return;
    }
    session_->Attach(backend_, nullptr);
    if (session_->LoadFirstScene() != 0) {
        error_ = "GameScene did not load";
    }
}

AutoplayedGame::~AutoplayedGame() {
    if (error_.empty()) {
        session_->engine().SetScene(nullptr);
    }
    session_.reset();
    std::filesystem::remove_all(data_);
}

void AutoplayedGame::Look() {
    // Even counts take a snapshot, odd ones only tick. Look alone advances the count, so calling
    // Frame directly leaves the alternation unchanged.
    if (frame_++ % 2 == 0) {
        pilot_.Update(session_->Snapshot(backend_), session_->engine().scene(), feed_);
    } else {
        pilot_.Tick(feed_);
    }
}

void AutoplayedGame::Frame() {
    backend_.RunFrame(session_->engine());
}

void AutoplayedGame::Play(int frames) {
    for (int i = 0; i < frames; ++i) {
        Look();
        Frame();
    }
}

}  // namespace PlomaBench
