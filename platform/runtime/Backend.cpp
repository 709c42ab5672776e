/*
 * Runs one engine frame on the platform's clock, passes input events to a sink or the input
 * service, and warns about calls a backend cannot honour.
 */
#include "platform/runtime/Backend.hpp"

#include "platform/base/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Engine.hpp"

namespace Halden {

void Backend::RunFrame(Engine& engine) {
    const float clock = NextFrameTime();
    engine.Tick(nextFrameTime_.value_or(clock));
    // An override holds for one frame. One set while Tick runs is cleared here too, so it has to
    // be set between frames.
    nextFrameTime_.reset();
    Present();
}

void Backend::Deliver(const RawInputEvent& event) {
    if (inputSink_) {
        inputSink_(event);
    } else {
        Input::Feed(event);
    }
}

void Backend::Unsupported(std::string_view call) {
    if (warned_.find(call) != warned_.end()) {
        return;
    }
    warned_.emplace(call);
    Log::Warning(std::string(name()) + " backend: " + std::string(call) + " is not supported; ignored");
}

}  // namespace Halden
