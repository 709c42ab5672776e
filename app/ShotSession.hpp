#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/backends/desktop/OffscreenCapture.hpp"
#include "platform/base/SessionScope.hpp"

namespace Halden {
class AssetStore;
class Engine;
class HeadlessBackend;
class MemoryPreferencesStore;
}  // namespace Halden

namespace PlomaApp {

// What the screenshot tools share: `TOOL OUT WxH RATIO [TOP BOTTOM]` read
// from the command line, the game's types and assets, an off-screen surface
// of W x H pixels that draws the game's overlays, the screen's density and
// safe insets as that phone has them; then the game scene started on it from
// a stored game of its own, and its pictures written as OUT-MOMENT.png.
class ShotSession {
public:
    // `tool` names the program in what it says.
    explicit ShotSession(const char* tool);
    ShotSession(const ShotSession&) = delete;
    ShotSession& operator=(const ShotSession&) = delete;
    ~ShotSession();

    // Reads the arguments and opens the surface; says why it cannot.
    // Returns 0, or the exit code: 2 for the arguments, 1 without OpenGL ES 3.0.
    int Open(int argc, char** argv, const std::filesystem::path& assets);
    glm::ivec2 pixels() const { return pixels_; }

    // Starts the game scene afresh on the phone's touch screen with no finger
    // down, with `save` as the stored game (empty: a first start), and runs
    // `frames`. The game running before ends first. Says why it cannot start.
    bool StartGame(const std::string& save, int frames);
    // The running game's; after StartGame.
    Halden::Engine& engine() { return *engine_; }
    Halden::HeadlessBackend& backend() { return *backend_; }
    // Ends the running game as a player quitting would: it saves into its store.
    void EndGame();

    // Draws the running scene into OUT-`moment`.png; says where, or why not.
    bool Write(const std::string& moment);

private:
    std::string tool_;
    std::string out_;
    glm::ivec2 pixels_{0};
    Halden::OffscreenCapture capture_;
    std::unique_ptr<Halden::AssetStore> assets_;
    // The engine goes before the backend that hosts it, and both before the
    // game's process-wide slots and the store the game saves into as it ends.
    std::unique_ptr<Halden::MemoryPreferencesStore> store_;
    Halden::SessionScope scope_;
    std::unique_ptr<Halden::HeadlessBackend> backend_;
    std::unique_ptr<Halden::Engine> engine_;
};

}  // namespace PlomaApp
