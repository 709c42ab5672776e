#include "platform/backends/headless/HeadlessBackend.hpp"

#include "platform/base/Application.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Screen.hpp"
#include "platform/runtime/Engine.hpp"

namespace Halden {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Settings{}) {}

HeadlessBackend::HeadlessBackend(Settings settings) : settings_(settings) {
    Check(settings_.frameTime >= 0.0f, "HeadlessBackend: the frame time must not be negative");
    // Cameras and the UI read the screen from here, as on a device.
    Screen::width = settings_.screenSize.x;
    Screen::height = settings_.screenSize.y;
    Screen::hasTouchScreen = settings_.touchScreen;
    if (settings_.dpi > 0.0f) {
        Screen::dpi = settings_.dpi;
    }
}

int HeadlessBackend::RunFrames(Engine& engine, int count) {
    int ran = 0;
    while (ran < count && !Application::quitRequested()) {
        RunFrame(engine);
        ++ran;
    }
    return ran;
}

void HeadlessBackend::PollInput() {
    // Events queued by input callbacks wait for the next frame.
    const std::size_t pending = queued_.size();
    for (std::size_t i = 0; i < pending; ++i) {
        const RawInputEvent event = queued_.front();
        queued_.pop_front();
        Deliver(event);
    }
}

}  // namespace Halden
