#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"

namespace PlomaBench {

// The real game headless, started from a written save in a data folder of its
// own, with the autopilot playing it as `--autoplay` does: a look at the
// game's state on every other frame and a touch on the others.
class AutoplayedGame {
public:
    // `folder` names the data folder under the temporary directory.
    AutoplayedGame(const std::string& folder, const char* save);
    ~AutoplayedGame();

    // Empty when the game is running, else why it did not start.
    const std::string& error() const { return error_; }

    // The autopilot's part of the next frame (not the frame itself).
    void Look();
    // One frame of the game.
    void Frame();
    // Look and frame, `frames` times.
    void Play(int frames);

    PlomaApp::GameSession& session() { return *session_; }
    Halden::HeadlessBackend& backend() { return backend_; }

private:
    std::filesystem::path data_;
    std::string error_;
    // The backend hosts the session's engine, so it outlives it.
    Halden::HeadlessBackend backend_;
    std::unique_ptr<PlomaApp::GameSession> session_;
    PlomaApp::Autopilot pilot_{0};
    PlomaApp::Autopilot::Sink feed_;
    long frame_ = 0;
};

}  // namespace PlomaBench
