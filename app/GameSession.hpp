#pragma once
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/AppOptions.hpp"
#include "app/InputScript.hpp"
#include "platform/base/SessionScope.hpp"

namespace Halden {
class AudioService;
class AssetStore;
class Backend;
class DataFolderLock;
class Engine;
class FileExchange;
class FrameRenderer;
class PreferencesStore;
struct RawInputEvent;
}  // namespace Halden

namespace PlomaApp {

class Autopilot;

// One run of the game, whatever the backend: start-up, the frame loop and
// the orderly end. Every backend driver (RunHeadless, RunDesktop, RunWeb)
// goes the same way: Prepare, make its backend, Attach it (the engine is
// made on it), LoadFirstScene, then Run and Finish; one whose platform owns
// the loop (RunWeb) calls Step per frame instead of Run.
class GameSession {
public:
    using InputQueue = std::function<void(const Halden::RawInputEvent&)>;

    explicit GameSession(AppOptions options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    // After the engine and its scene are gone, removes what the session put
    // in place (scope()) in reverse: the progress holder, ..., the assets,
    // the sound, the preferences store.
    ~GameSession();

    // Reads the input script, locks the data folder (a second game on it
    // is turned away), opens and installs the preferences store,
    // registers the game's types, points the asset store at the assets and
    // makes the sound service (silent until a backend driver opens its
    // device) and the engine with its scene factory and physics. Says what failed;
    // returns EXIT_OK or the exit code.
    int Prepare();
    // The same with `store` as the preferences store in place of the data
    // folder's files (the browser's localStorage).
    int Prepare(std::unique_ptr<Halden::PreferencesStore> store);

    // Makes the engine with `backend` as its host (it serves the engine's
    // frames up to Finish, so it must live that long) and its scene
    // factory, and puts the game's overlays (the screen canvas) on the
    // backend's renderer when it draws with one. Once, after Prepare.
    void Attach(Halden::Backend& backend, Halden::FrameRenderer* renderer);

    const AppOptions& options() const { return options_; }
    // After Attach.
    Halden::Engine& engine() { return *engine_; }
    Halden::AudioService& audio() { return *audio_; }
    const InputScript& script() const { return script_; }
    // The process-wide state the session installed, in order.
    const Halden::SessionScope& scope() const { return scope_; }

    // With --autoplay, Attach also makes the autopilot: its touches go
    // straight to the input layer, while the backend's own pointer events
    // are watched, so the first real touch or click stops the autopilot and
    // is then played as the player's.
    // Null unless --autoplay.
    Autopilot* autopilot() { return autopilot_.get(); }

    // Loads options().scene; says why it cannot. Returns EXIT_OK or the exit code.
    int LoadFirstScene();

    // Frames until --frames ran out or the game, the player or a signal asks
    // to quit. Scripted input goes to `queue` before its frame; `afterFrame`
    // (may be empty) runs after every frame.
    void Run(Halden::Backend& backend, const InputQueue& queue, const std::function<void()>& afterFrame);
    // One frame of Run: the frame's scripted input, finished background
    // loads, then the backend's frame; a tap or click in it lets sound start.
    // One frame of Run: the frame's scripted input, then the backend's frame.
    void Step(Halden::Backend& backend, const InputQueue& queue);
    // Whether Run would stop here: --frames ran out or a quit was asked for.
    bool Finished() const;
    std::int64_t framesRun() const { return framesRun_; }

    // Every member the game published once is in every later snapshot: while
    // a level's scene gives way to the next (a frame or two with no game
    // objects to report) the last members reported stand in.
    nlohmann::json Snapshot(const Halden::Backend& backend) const;

    // The end of a run: takes the state snapshot, tears the scene down (the
    // game saves in its OnDestroy) and writes --state-out. Returns `exitCode`,
    // or EXIT_FAILED when it is EXIT_OK and the snapshot cannot be written.
    int Finish(const Halden::Backend& backend, int exitCode);

private:
    AppOptions options_;
    InputScript script_;
    // Held while the store can write the data folder; goes after it.
    std::unique_ptr<Halden::DataFolderLock> lock_;
    std::unique_ptr<Halden::FileExchange> files_;  // with the data folder's store
    // Owns the preferences store, the sound and the assets (in that order)
    // and every process-wide slot; the engine goes first.
    Halden::SessionScope scope_;
    Halden::AudioService* audio_ = nullptr;
    Halden::AssetStore* assets_ = nullptr;
    std::unique_ptr<Halden::Engine> engine_;
    std::int64_t framesRun_ = 0;
    std::unique_ptr<Autopilot> autopilot_;
    mutable nlohmann::json lastSnapshot_;  // the latest one with the game's members
    void WatchForPlayer(Halden::Backend& backend);
};

}  // namespace PlomaApp
