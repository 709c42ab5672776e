/*
 * Drives a desktop frame: it turns window events and queued input into raw input events, draws the
 * scene at the window's current pixel size and waits until the next frame is due. Input passes
 * from PollInput through Translate to Deliver, and the state kept between events (the held mouse
 * button and the fingers that are down) decides which of them get through. Drawing and screenshots
 * need a successful Open first, which rendererReady_ records. FrameInterval chooses the pace that
 * NextFrameTime then keeps.
 */
#include "platform/backends/desktop/DesktopBackend.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/Application.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/KeyCode.hpp"

namespace Halden {
namespace {

constexpr int FALLBACK_REFRESH_RATE = 60;

// Returns 0 for None. DesktopWindow drops keys it does not map, so its events do not bring None
// here.
int KeyOf(WindowEvent::Key key) {
    switch (key) {
        case WindowEvent::Key::Right:
            return static_cast<int>(KeyCode::RightArrow);
        case WindowEvent::Key::Left:
            return static_cast<int>(KeyCode::LeftArrow);
        case WindowEvent::Key::Down:
            return static_cast<int>(KeyCode::DownArrow);
        case WindowEvent::Key::Up:
            return static_cast<int>(KeyCode::UpArrow);
        case WindowEvent::Key::W:
            return static_cast<int>(KeyCode::W);
        case WindowEvent::Key::A:
            return static_cast<int>(KeyCode::A);
        case WindowEvent::Key::S:
            return static_cast<int>(KeyCode::S);
        case WindowEvent::Key::D:
            return static_cast<int>(KeyCode::D);
        case WindowEvent::Key::None:
            break;
    }
    return 0;
}

bool IsDisplayless(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

// A variable that is set but empty counts as unset.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DesktopBackend::Open(const DesktopWindowConfig& config, std::string& error) {
    // Naming a driver, in the config or the environment, turns off both display checks below.
    const bool driverChosen = !config.videoDriver.empty() || IsSet("SDL_VIDEODRIVER");
    if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        error =
            "opening the desktop window failed: there is no display to show it on (DISPLAY and "
            "WAYLAND_DISPLAY are unset)";
        return false;
    }
    if (!window_.Open(config, error)) {
        return false;
    }
    // A display that cannot be reached makes SDL fall back the same way.
    if (const std::string driver = window_.videoDriver(); IsDisplayless(driver) && !driverChosen) {
        // The driver's name was copied before this, as videoDriver() returns an empty string once
        // the window is closed.
        window_.Close();
        error = "opening the desktop window failed: no display could be reached, SDL fell back to its '" +
                driver + "' driver";
        return false;
    }
    // Comes after the window, whose Open leaves an OpenGL context current.
    if (!renderer_.Initialise(error)) {
        window_.Close();
        error = "starting the renderer in the desktop window failed: " + error;
        return false;
    }
    rendererReady_ = true;
    screenSize_ = window_.DrawableSize();
    return true;
}

void DesktopBackend::AddOverlayCollector(FrameRenderer::OverlayCollector collector) {
    renderer_.AddOverlayCollector(std::move(collector));
}

bool DesktopBackend::hasTouchScreen() const {
    return Screen::hasTouchScreen;
}

void DesktopBackend::PollInput() {
    // Events queued by input callbacks wait for the next frame.
    const std::size_t pending = queued_.size();
    for (std::size_t i = 0; i < pending; ++i) {
        // Copied out, because pop_front destroys the element.
        const RawInputEvent event = queued_.front();
        queued_.pop_front();
        Deliver(event);
    }
    // PumpEvents only appends, so last frame's events have to be cleared first.
    events_.clear();
    window_.PumpEvents(events_);
    for (const WindowEvent& event : events_) {
        Translate(event);
    }
}

void DesktopBackend::DeliverPointer(RawInputEvent::Kind kind, int id, glm::vec2 position) {
    RawInputEvent raw;
    raw.kind = kind;
    raw.pointerId = id;
    raw.position = position;
    Deliver(raw);
}

// Keeps each pointer's events paired: a move or an up is delivered only for a pointer whose down
// was seen.
void DesktopBackend::Translate(const WindowEvent& event) {
    using Type = WindowEvent::Type;
    using Kind = RawInputEvent::Kind;
    const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                     [&](const auto& f) { return f.first == event.finger; });
    switch (event.type) {
        case Type::Quit:
            Application::Quit();
            break;
        case Type::Resize:
            // Screen was already updated by DesktopWindow when it made this event.
            screenSize_ = event.size;
            break;
        case Type::MouseDown:
            mouseDown_ = true;
            DeliverPointer(Kind::PointerDown, -1, event.position);
            break;
        case Type::MouseMove:
            // A mouse is a finger only while its button is held.
            if (mouseDown_) {
                DeliverPointer(Kind::PointerMove, -1, event.position);
            }
            break;
        case Type::MouseUp:
            if (mouseDown_) {
                mouseDown_ = false;
                DeliverPointer(Kind::PointerUp, -1, event.position);
            }
            break;
        case Type::TouchDown: {
            // A second down for a finger that is already held is ignored, so it cannot take two
            // ids.
            if (finger != fingers_.end()) {
                break;
            }
            // Finds the lowest id not in use: with 0 and 2 held, the new finger gets 1.
            int id = 0;
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [id](const auto& f) { return f.second == id; })) {
                ++id;
            }
            fingers_.emplace_back(event.finger, id);
            DeliverPointer(Kind::PointerDown, id, event.position);
            break;
        }
        case Type::TouchMove:
            if (finger != fingers_.end()) {
                DeliverPointer(Kind::PointerMove, finger->second, event.position);
            }
            break;
        case Type::TouchUp:
            if (finger != fingers_.end()) {
                // The id is copied first, because erase invalidates the iterator. The entry is
                // gone before delivery, so the id is already free when callbacks run.
                const int id = finger->second;
                fingers_.erase(finger);
                DeliverPointer(Kind::PointerUp, id, event.position);
            }
            break;
        case Type::KeyDown:
        case Type::KeyUp: {
            // The system's auto-repeat is dropped, so a held key gives one down and later one up.
            if (event.repeat) {
                break;
            }
            RawInputEvent raw;
            raw.kind = event.type == Type::KeyDown ? Kind::KeyDown : Kind::KeyUp;
            raw.key = KeyOf(event.key);
            Deliver(raw);
            break;
        }
    }
}

void DesktopBackend::Render(Scene* scene) {
    if (!rendererReady_) {
        return;
    }
    // Moving to a screen of another pixel density changes the drawable
    // without a resize event.
    const glm::ivec2 size = window_.DrawableSize();
    if (size != screenSize_) {
        screenSize_ = size;
        Screen::width = size.x;
        Screen::height = size.y;
    }
    renderer_.Render(scene, screenSize_);
}

bool DesktopBackend::WriteScreenshot(Scene* scene, const std::string& path, std::string& error) {
    if (!rendererReady_) {
        error = "writing the screenshot '" + path + "' failed: the desktop window is not open";
        return false;
    }
    // Render may change screenSize_, so the pixels are read after it, at the size that was just
    // drawn.
    Render(scene);
    return renderer_.ReadPixels(screenSize_).WritePng(path, error);
}

// A target rate set by the game wins even with vsync on: 30 gives 1/30 s. Without a target, vsync
// gives 0. With neither, a 144 Hz display gives about 6.9 ms, and an unknown refresh rate uses the
// fallback.
double DesktopBackend::FrameInterval() const {
    const int target = Application::targetFrameRate();
    if (target > 0) {
        return 1.0 / target;
    }
    if (window_.vsync()) {
        return 0.0;
    }
    const int refresh = window_.refreshRate();
    return 1.0 / (refresh > 0 ? refresh : FALLBACK_REFRESH_RATE);
}

// Waits until the frame is due, then returns the seconds since the previous call returned its
// time, wait included. The first call has nothing to measure from, so it starts the clock and
// returns 0.
float DesktopBackend::NextFrameTime() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (!clockStarted_) {
        clockStarted_ = true;
        lastFrame_ = now;
        deadline_ = now;
        return 0.0f;
    }
    if (const double interval = FrameInterval(); interval > 0.0) {
        const auto step = static_cast<std::uint64_t>(interval * static_cast<double>(frequency));
        // Steps from the previous deadline, not from now, so one late frame does not slow the
        // average rate. With a deadline of 100 and a step of 16, arriving at 120 gives 116: no
        // wait, and the next is due at 132. Arriving at 140 is more than a step late, so the
        // schedule restarts there. The same check catches up a deadline that stood still while the
        // interval was 0.
        deadline_ += step;
        // After a stall, pace from now instead of rushing frames to catch up.
        if (deadline_ + step < now) {
            deadline_ = now;
        }
        // The condition also keeps the unsigned subtraction below from wrapping.
        while (now < deadline_) {
            // Sleep whole milliseconds, then spin out the last one.
            const std::uint64_t ms = (deadline_ - now) * 1000 / frequency;
            // SDL_Delay may sleep longer than asked, hence one millisecond less: with 16 left it
            // sleeps 15.
            if (ms > 1) {
                SDL_Delay(static_cast<Uint32>(ms - 1));
            }
            now = SDL_GetPerformanceCounter();
        }
    }
    const float seconds =
        static_cast<float>(static_cast<double>(now - lastFrame_) / static_cast<double>(frequency));
    lastFrame_ = now;
    return seconds;
}

}  // namespace Halden
