/*
 * Owns SDL's video start, the window and its OpenGL ES context, and turns SDL events into
 * WindowEvents. Open clears what an earlier call left, then tries for a multisampled context and,
 * failing that, a plain one. PumpEvents drains SDL's queue through Translate, which drops the
 * kinds it does not handle. Opening and each change of size also write the drawable size and
 * density to Screen, and pointer positions are given in those same pixels, counted from the
 * bottom.
 */
#include "platform/backends/desktop/DesktopWindow.hpp"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/base/Screen.hpp"
#include "platform/ui/CanvasScaler.hpp"

namespace Halden {

namespace {

// SDL keycodes follow the keyboard layout, so W is the key that types w, wherever it sits.
// Translate drops events for keys that give None.
WindowEvent::Key ToKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return WindowEvent::Key::Left;
        case SDLK_RIGHT:
            return WindowEvent::Key::Right;
        case SDLK_UP:
            return WindowEvent::Key::Up;
        case SDLK_DOWN:
            return WindowEvent::Key::Down;
        case SDLK_w:
            return WindowEvent::Key::W;
        case SDLK_a:
            return WindowEvent::Key::A;
        case SDLK_s:
            return WindowEvent::Key::S;
        case SDLK_d:
            return WindowEvent::Key::D;
        default:
            return WindowEvent::Key::None;
    }
}

}  // namespace

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::Open(const DesktopWindowConfig& config, std::string& error) {
    Close();
    // Touch screens on desktops would otherwise also send fake mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The hint has to be set before SDL_Init, which picks the driver.
    if (!config.videoDriver.empty()) {
        // Over SDL_VIDEODRIVER too: the caller needs this very driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, config.videoDriver.c_str(), SDL_HINT_OVERRIDE);
        driverHinted_ = true;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("opening the desktop window failed: starting SDL video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    std::string why;
    // A request for 0 samples goes straight to the plain attempt. When both fail, error carries
    // the second one's reason, as the first has only been printed.
    if (config.msaaSamples > 0 && TryCreateContext(config, config.msaaSamples, why)) {
        return true;
    }
    if (config.msaaSamples > 0) {
        std::fprintf(stderr, "DesktopWindow: %s; retrying without multisampling\n", why.c_str());
    }
    if (TryCreateContext(config, 0, why)) {
        return true;
    }
    error = "opening the desktop window failed: " + why;
    Close();
    return false;
}

// Makes one attempt and, on failure, leaves window_ and context_ null so that the next attempt
// starts clean. The window is made anew each time because its pixel format, samples included, is
// fixed at creation.
bool DesktopWindow::TryCreateContext(const DesktopWindowConfig& config, int samples, std::string& error) {
    // Attributes are global to SDL and outlive an attempt; they take effect only if set before the
    // window is created.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (window_ == nullptr) {
        error = std::string("creating an OpenGL ES window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        // The message is built before the window is destroyed, since later SDL calls may replace
        // the error text.
        error = "creating an OpenGL ES 3.0 context" +
                (samples > 0 ? " with " + std::to_string(samples) + "x MSAA" : std::string()) + ": " +
                SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    // SDL applies the interval to the current context, which SDL_GL_CreateContext has just made
    // this one. vsync_ ends up true only when it was asked for and accepted.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (config.vsync && !vsync_) {
        std::fprintf(stderr, "DesktopWindow: vsync is not available (%s); frames are not paced by it\n",
                     SDL_GetError());
    }
    // The driver may grant another count than the one asked for, so the real one is read back.
    int granted = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
    samples_ = granted;

    const glm::ivec2 size = DrawableSize();
    Screen::width = size.x;
    Screen::height = size.y;
    UpdateDensity();
    Screen::hasTouchScreen = SDL_GetNumTouchDevices() > 0;
    return true;
}

void DesktopWindow::Close() {
    // The context goes before its window and both before SDL's video shuts down. Clearing each
    // pointer and flag lets Close run repeatedly, as Open and the destructor rely on.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    vsync_ = false;
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdlStarted_ = false;
        // Only a full SDL_Quit releases SDL's D-Bus connection; keep it for
        // when no other part of the program still uses SDL.
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
    // Kept apart from sdlStarted_, because the hint may be set when SDL_Init then fails. Left in
    // place, it would force the driver on a later Open that names none.
    if (driverHinted_) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        driverHinted_ = false;
    }
}

std::string DesktopWindow::videoDriver() const {
    const char* driver = window_ != nullptr ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver != nullptr ? driver : "";
}

int DesktopWindow::refreshRate() const {
    SDL_DisplayMode mode;
    if (window_ == nullptr || SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

glm::ivec2 DesktopWindow::DrawableSize() const {
    glm::ivec2 size{0};
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    }
    return size;
}

void DesktopWindow::UpdateDensity() const {
    // The display the window is on, as the system measures it; a dense one
    // without the desktop's own scaling gets a UI as much larger.
    int pointsW = 0;
    int pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    const glm::ivec2 pixels = DrawableSize();
    // A window 1280 points wide with 2560 drawable pixels gives 2; a size of zero falls back to 1.
    const float perPoint = pointsW > 0 && pixels.x > 0 ? float(pixels.x) / float(pointsW) : 1.0f;
    float horizontalDpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontalDpi, nullptr) != 0) {
        horizontalDpi = 0.0f;  // unknown: the usual monitor
    }
    Screen::dpi = CanvasScaler::DesktopDpi(horizontalDpi, perPoint);
}

void DesktopWindow::SwapBuffers() {
    if (window_ != nullptr) {
        SDL_GL_SwapWindow(window_);
    }
}

glm::vec2 DesktopWindow::ToPixels(int x, int y) const {
    // Mouse coordinates come in window points from the top-left; high-DPI
    // screens have more drawable pixels than points.
    int pointsW = 1;
    int pointsH = 1;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    const glm::ivec2 pixels = DrawableSize();
    const float sx = pointsW > 0 ? float(pixels.x) / float(pointsW) : 1.0f;
    const float sy = pointsH > 0 ? float(pixels.y) / float(pointsH) : 1.0f;
    // Half a point aims at the middle of the point, and y is flipped to count from the bottom. At
    // scale 2 in 200 pixels of height, point (0, 0) becomes (1, 199).
    return {(float(x) + 0.5f) * sx, float(pixels.y) - (float(y) + 0.5f) * sy};
}

void DesktopWindow::PumpEvents(std::vector<WindowEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event, out);
    }
}

void DesktopWindow::Translate(const SDL_Event& event, std::vector<WindowEvent>& out) {
    WindowEvent e;
    switch (event.type) {
        case SDL_QUIT:
            e.type = WindowEvent::Type::Quit;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this one for changes made by the user and by the program alike, whereas
            // SDL_WINDOWEVENT_RESIZED leaves out the latter.
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) {
                return;
            }
            e.type = WindowEvent::Type::Resize;
            e.size = DrawableSize();
            Screen::width = e.size.x;
            Screen::height = e.size.y;
            UpdateDensity();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A mouse event SDL made from a touch is dropped, since the finger events carry the
            // same tap and it would count twice.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            e.type =
                event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp;
            e.position = ToPixels(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            e.type = WindowEvent::Type::MouseMove;
            e.position = ToPixels(event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            e.type = event.type == SDL_FINGERDOWN ? WindowEvent::Type::TouchDown
                     : event.type == SDL_FINGERUP ? WindowEvent::Type::TouchUp
                                                  : WindowEvent::Type::TouchMove;
            // Finger coordinates are 0..1 of the window from its top-left.
            const glm::ivec2 pixels = DrawableSize();
            // Flipped like the mouse: y 0.25 in a height of 800 gives 600.
            e.position = {event.tfinger.x * float(pixels.x), (1.0f - event.tfinger.y) * float(pixels.y)};
            e.finger = event.tfinger.fingerId;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.key = ToKey(event.key.keysym.sym);
            if (e.key == WindowEvent::Key::None) {
                return;
            }
            e.type = event.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
            // Holding a key down sends further SDL_KEYDOWN events; the flag lets the receiver tell
            // them from the first press.
            e.repeat = event.key.repeat != 0;
            break;
        default:
            return;
    }
    out.push_back(e);
}

}  // namespace Halden
