#pragma once
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/RawInputEvent.hpp"

namespace Halden {

class Engine;

// What the engine needs from a platform: the screen, the device's input, a
// place to show frames and a clock. Headless, desktop and web each implement
// it; only the app picks one. A call a backend cannot honour warns once
// (Unsupported) instead of doing nothing silently.
class Backend {
public:
    using InputSink = std::function<void(const RawInputEvent&)>;

    virtual ~Backend() = default;

    virtual std::string_view name() const = 0;
    virtual glm::ivec2 screenSize() const = 0;
    virtual bool hasTouchScreen() const = 0;
    // Hands the device events that arrived since the last call to the input sink.
    virtual void PollEvents() = 0;
    // Shows the frame that was just rendered.
    virtual void Present() = 0;
    // Seconds since the previous frame; where the platform needs it, waits
    // first to keep Application::targetFrameRate.
    virtual float NextFrameTime() = 0;

    // The input service installs this; without one, events are dropped with a warning.
    void SetInputSink(InputSink sink) { inputSink_ = std::move(sink); }

    // One frame: the clock, the engine's frame, then present. The engine's
    // input hook is expected to call PollEvents.
    void RunFrame(Engine& engine);

    // Makes this backend deliver its events to the input service and the
    // engine's frame start with PollEvents then Input::BeginFrame; takes
    // over the engine's input hook.
    void ConnectInput(Engine& engine);

protected:
    void Deliver(const RawInputEvent& event);
    // Warns, once per call name, that this backend cannot do `call`.
    void Unsupported(std::string_view call);

private:
    InputSink inputSink_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace Halden
