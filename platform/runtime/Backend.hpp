#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/RawInputEvent.hpp"
#include "platform/runtime/EngineHost.hpp"

namespace Halden {

class Engine;

// What the engine needs from a platform: the screen, the device's input, a
// place to draw and show frames, and a clock. Headless, desktop and web each
// implement it; only the app picks one, and gives it to the engine as its
// host (Engine(backend)). A call a backend cannot honour warns once
// (Unsupported) instead of doing nothing silently.
class Backend : public EngineHost {
public:
    using InputSink = std::function<void(const RawInputEvent&)>;

    ~Backend() override = default;

    virtual std::string_view name() const = 0;
    virtual glm::ivec2 screenSize() const = 0;
    virtual bool hasTouchScreen() const = 0;
    // EngineHost: hands the device events that arrived since the last call
    // on (Deliver), and draws the scene.
    void PollInput() override = 0;
    void Render(Scene* scene) override = 0;
    // Shows the frame that was just rendered.
    virtual void Present() = 0;
    // Seconds since the previous frame; where the platform needs it, waits
    // first to keep Application::targetFrameRate.
    virtual float NextFrameTime() = 0;

    // Delivered events go to the input service (Input::Feed) unless a sink
    // is set here; tests set one to see what a backend delivers.
    void SetInputSink(InputSink sink) { inputSink_ = std::move(sink); }

    // One frame of `engine`, whose host this is: the clock, the engine's
    // frame (which polls and renders through this), then present.
    void RunFrame(Engine& engine);
    // The next frame's time is `seconds`, whatever the clock says (a
    // recorded session played back); the platform still paces the frame.
    void OverrideNextFrameTime(float seconds) { nextFrameTime_ = seconds; }

protected:
    void Deliver(const RawInputEvent& event);
    // Warns, once per call name, that this backend cannot do `call`.
    void Unsupported(std::string_view call);

private:
    InputSink inputSink_;
    std::optional<float> nextFrameTime_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace Halden
