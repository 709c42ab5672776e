#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/RoutineScheduler.hpp"
#include "platform/base/Time.hpp"
#include "platform/input/InputState.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {

class AssetStore;
class EngineHost;

// The frame loop. It owns the current scene and is driven from outside, one
// frame per Tick, by its host (a backend) or a test. A frame runs, in this
// order:
//   1. the asset loads that finished in the background complete
//   2. the host's PollInput, then Input::BeginFrame
//   3. Start of behaviours that have not started
//   4. the fixed steps the accumulated time allows, each running FixedUpdate
//      and then a step of the scene's physics world (which delivers contact
//      callbacks)
//   5. Update
//   6. the routine pass
//   7. LateUpdate
//   8. the host's Render
//   9. end-of-frame destruction
//  10. a requested scene load
// An engine made without a host leaves steps 2 and 8 out (tests that feed
// input and draw themselves); one made without an asset store, step 1.
// FixedUpdate, Update and LateUpdate reach only behaviours that are active,
// enabled and started; one added during a frame starts at the next.
class Engine {
public:
    // Builds the scene of a name, or throws (or returns nullptr) saying why it
    // cannot. Objects it adds wake at once; Scene::Current() is null while it
    // runs unless the factory makes its new scene current before adding them.
    using SceneFactory = std::function<std::unique_ptr<Scene>(const std::string& name)>;

    static constexpr float FIXED_DELTA_TIME = 0.02f;
    // A longer frame (a stall, the app coming back from the background) counts
    // as this long, so timers and physics do not leap ahead.
    static constexpr float MAX_DELTA_TIME = 0.1f;
    // With time scaled up, the fixed steps of one frame stop here and whole
    // steps beyond are dropped, so a slow frame cannot cause slower ones.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    Engine();
    // `host` and `assets` (may be null) must outlive the engine.
    explicit Engine(EngineHost& host, AssetStore* assets = nullptr);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Destroys the scene; its behaviours get OnDestroy.
    ~Engine();

    // The engine that ran last (a frame, a scene change), or was made last,
    // while it is alive. Its time, input and routines are the ones the
    // static calls (Time::Current, Input, RoutineScheduler::Current) reach.
    static Engine* Current();

    // Runs one frame that lasted `deltaTime` seconds (negative or not finite counts as 0).
    void Tick(float deltaTime);

    Scene* scene() const { return scene_.get(); }
    // Replaces the scene at once (the old one is destroyed first). Not inside a frame.
    void SetScene(std::unique_ptr<Scene> scene);

    // Builds scenes by name for the loads below.
    void SetSceneFactory(SceneFactory factory) { sceneFactory_ = std::move(factory); }
    // Loads the named scene at the end of the current frame (or of the next,
    // when asked between frames or while a load is being applied). A later
    // request replaces an earlier one.
    void RequestLoadScene(std::string name);
    // Loads at once; not inside a frame. The old scene is destroyed first;
    // if the new one cannot be built the engine is left without a scene, the
    // error is logged and kept in lastLoadError(), and false is returned.
    bool LoadScene(const std::string& name);
    const std::string& lastLoadError() const { return lastLoadError_; }

    const Time& time() const { return time_; }
    // This run's input; Input's static calls reach it while the engine runs.
    InputState& input() { return input_; }
    // The asset store whose loads the engine completes, or nullptr.
    AssetStore* assets() const { return assets_; }
    // Routines of this run's behaviours that have not ended.
    std::size_t routinesRunning() const { return routines_.runningCount(); }
    void SetTimeScale(float scale);

private:
    void MakeCurrent();
    void RunFixedSteps();
    void ApplyRequestedLoad();
    bool Load(const std::string& name);

    // Before the scene, so that the scene's routines are stopped first.
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    SceneFactory sceneFactory_;
    std::optional<std::string> requestedLoad_;
    std::string lastLoadError_;
    EngineHost* host_ = nullptr;
    AssetStore* assets_ = nullptr;

    Time time_;
    InputState input_;
    double elapsed_ = 0.0;  // kept in double so long sessions keep their precision
    double fixedElapsed_ = 0.0;
    double accumulator_ = 0.0;
    bool inFrame_ = false;
    bool loading_ = false;
};

}  // namespace Halden
