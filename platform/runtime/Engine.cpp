/*
 * Advances the current scene by one clamped, scaled time step per Tick and replaces scenes between
 * frames. Tick first makes this engine's time, input and routines the current ones, so that
 * callbacks reach them through static calls, then spends the scaled time in fixed steps ahead of
 * the per-frame callbacks. SetScene and LoadScene are barred inside a frame, so a callback uses
 * RequestLoadScene, which Tick applies last, when no loop over the scene's behaviours is running.
 */
#include "platform/runtime/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/assets/AssetStore.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/RoutineScheduler.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/runtime/EngineHost.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {
Engine* currentEngine = nullptr;

// Calls `f` on every behaviour that takes part in the frame and has its own
// `callback`. Index loop and null checks: callbacks may add behaviours or
// destroy them at once.
template <class F>
void ForEachRunning(Scene* scene, Scene::Callback callback, F&& f) {
    if (scene == nullptr) {
        return;
    }
    std::vector<Behaviour*>& list = scene->behavioursWith(callback);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        // An awake behaviour always has its object.
        if (b != nullptr && b->started() && b->enabled() && b->sceneObject()->activeInHierarchy()) {
            f(b);
        }
    }
}

// Raises a flag for a scope, lowering it even when a callback throws.
struct FlagScope {
    // The flag drops to false, not to its earlier value, so scopes on one flag must not nest; the
    // Check ahead of each use rules that out.
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};
}  // namespace

Engine::Engine(EngineHost& host, AssetStore* assets) : Engine() {
    host_ = &host;
    assets_ = assets;
}

Engine::Engine() {
    time_.fixedDeltaTime = FIXED_DELTA_TIME;
    MakeCurrent();
}

// Called before work that can reach scene callbacks, since another engine may have become current
// after this one last ran.
void Engine::MakeCurrent() {
    currentEngine = this;
    Time::SetCurrent(&time_);
    InputState::SetCurrent(&input_);
    RoutineScheduler::SetCurrent(&routines_);
}

Engine::~Engine() {
    // The scene's OnDestroy callbacks and routine stops reach this run's state.
    MakeCurrent();
    // Destroyed by hand while every member still exists: time_ and input_ are declared after
    // scene_, so by default they would go first.
    scene_.reset();
    currentEngine = nullptr;
    Time::SetCurrent(nullptr);
    // The input state and the scheduler stop being current as they go.
}

Engine* Engine::Current() {
    return currentEngine;
}

void Engine::SetTimeScale(float scale) {
    // Zero freezes scaled time and the fixed steps, while Update still runs with a delta of 0 and
    // unscaledTime goes on.
    time_.timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

void Engine::Tick(float deltaTime) {
    Check(!inFrame_, "Engine::Tick: called from inside a frame");
    const FlagScope frame(inFrame_);
    MakeCurrent();

    // Clamping alone would let NaN through, and once added to the running totals it would stay
    // there.
    const float measured = std::isfinite(deltaTime) ? std::clamp(deltaTime, 0.0f, MAX_DELTA_TIME) : 0.0f;
    const float scaled = measured * time_.timeScale;
    time_.unscaledDeltaTime = measured;
    time_.unscaledTime += measured;
    time_.deltaTime = scaled;
    elapsed_ += scaled;
    time_.time = static_cast<float>(elapsed_);
    ++time_.frameCount;
    routines_.BeginFrame();

    if (assets_ != nullptr) {
        assets_->CompletePendingLoads();
    }
    if (host_ != nullptr) {
        host_->PollInput();
        Input::BeginFrame();
    }
    if (scene_ != nullptr) {
        scene_->RunPendingStarts();
    }
    accumulator_ += scaled;
    RunFixedSteps();

    ForEachRunning(scene_.get(), Scene::Callback::Update, [&](Behaviour* b) { b->Update(scaled); });
    routines_.ResumeFrame();
    ForEachRunning(scene_.get(), Scene::Callback::LateUpdate, [&](Behaviour* b) { b->LateUpdate(scaled); });
    if (host_ != nullptr) {
        host_->Render(scene_.get());
    }
    if (scene_ != nullptr) {
        scene_->FlushDestroyed();
    }
    ApplyRequestedLoad();
}

void Engine::RunFixedSteps() {
    const float step = time_.fixedDeltaTime;
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    // What is left over carries into the next frame: a scaled delta of 0.05 s on an empty
    // accumulator runs two steps of 0.02 s and keeps about 0.01 s.
    while (accumulator_ >= step && steps < MAX_FIXED_STEPS_PER_FRAME) {
        accumulator_ -= step;
        ++steps;
        fixedElapsed_ += step;
        time_.fixedTime = static_cast<float>(fixedElapsed_);
        time_.inFixedStep = true;
        // Code that reads the current time during FixedUpdate or a physics step sees the step's
        // length; the frame's own delta is put back before Update.
        time_.deltaTime = step;
        ForEachRunning(scene_.get(), Scene::Callback::FixedUpdate,
                       [&](Behaviour* b) { b->FixedUpdate(step); });
        // The world of the scene being stepped, even when a callback has
        // just replaced which scene is current.
        if (scene_ != nullptr) {
            if (auto* world = scene_->FindService<PhysicsWorld>()) {
                world->Step(step);
            }
        }
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    if (accumulator_ >= step) {
        // Keeps the fraction of a step. At time scale 2 a 0.1 s frame adds 0.2 s, worth ten steps;
        // eight run and the remaining two are dropped here.
        accumulator_ = std::fmod(accumulator_, static_cast<double>(step));
    }
}

void Engine::SetScene(std::unique_ptr<Scene> scene) {
    Check(!inFrame_ && !loading_, "Engine::SetScene: not inside a frame or a load; use RequestLoadScene");
    MakeCurrent();
    scene_.reset();  // the old scene's OnDestroy callbacks run before anything of the new one
    scene_ = std::move(scene);
    Scene::SetCurrent(scene_.get());
}

void Engine::RequestLoadScene(std::string name) {
    requestedLoad_ = std::move(name);
}

bool Engine::LoadScene(const std::string& name) {
    Check(!inFrame_, "Engine::LoadScene: not inside a frame; use RequestLoadScene");
    return Load(name);
}

bool Engine::Load(const std::string& name) {
    Check(!loading_, "Engine: a scene load was started while another is being applied");
    const FlagScope loading(loading_);
    MakeCurrent();

    scene_.reset();
    Scene::SetCurrent(nullptr);
    lastLoadError_.clear();

    std::unique_ptr<Scene> loaded;
    std::string failure;
    if (!sceneFactory_) {
        failure = "no scene factory is installed";
    } else {
        // A throwing factory is reported like one that returns null, so a failed load at the end
        // of a frame does not throw out of Tick.
        try {
            loaded = sceneFactory_(name);
            if (loaded == nullptr) {
                failure = "the scene factory has no scene by that name";
            }
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "the scene factory failed with an unknown error";
        }
    }
    if (loaded == nullptr) {
        lastLoadError_ = "loading scene '" + name + "' failed: " + failure + "; the engine has no scene now";
        Log::Error(lastLoadError_);
        return false;
    }
    scene_ = std::move(loaded);
    Scene::SetCurrent(scene_.get());
    return true;
}

void Engine::ApplyRequestedLoad() {
    if (!requestedLoad_) {
        return;
    }
    // Taken out before loading, because callbacks of the old scene or the factory may request
    // another load; that one then waits for the next frame. The reset is needed as a moved-from
    // optional still holds a value.
    const std::string name = std::move(*requestedLoad_);
    requestedLoad_.reset();
    // Not LoadScene, whose check would fail here: inFrame_ is still raised.
    Load(name);
}

}  // namespace Halden
