#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/desktop/DesktopWindow.hpp"
#include "platform/gl/FrameRenderer.hpp"
#include "platform/runtime/Backend.hpp"

namespace Halden {

// The game in an SDL2 window with OpenGL ES 3.0: the window is the screen
// (in drawable pixels, kept in Halden::Screen), the left mouse button is one
// pointer (id -1), touch fingers are pointers 0, 1, ... (the lowest free id
// while the finger is down), the arrow keys and WASD are key events (Halden::KeyCode), and closing the
// window asks the game to quit. Every frame renders the engine's scene with
// the overlays on top. Frames are paced by vsync and, when the game sets one,
// Application::targetFrameRate; without vsync, by the display's refresh.
class DesktopBackend final : public Backend {
public:
    DesktopBackend() = default;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Opens the window and readies the renderer; on failure `error` says why.
    // SDL falls back to a display-less driver when there is no display; that
    // is refused unless the config or $SDL_VIDEODRIVER names it, since nobody
    // could see or close the window.
    bool Open(const DesktopWindowConfig& config, std::string& error);

    // Delivered at the start of the next frame, before the device's events.
    void QueueInput(const RawInputEvent& event) { queued_.push_back(event); }
    void AddOverlayCollector(FrameRenderer::OverlayCollector collector);

    // Draws `scene` again and writes it as a PNG. Between frames.
    bool WriteScreenshot(Scene* scene, const std::string& path, std::string& error);

    DesktopWindow& window() { return window_; }
    FrameRenderer& renderer() { return renderer_; }

    std::string_view name() const override { return "desktop"; }
    glm::ivec2 screenSize() const override { return screenSize_; }
    bool hasTouchScreen() const override;
    void PollInput() override;
    void Render(Scene* scene) override;
    void Present() override { window_.SwapBuffers(); }
    float NextFrameTime() override;

private:
    void Translate(const WindowEvent& event);
    void DeliverPointer(RawInputEvent::Kind kind, int id, glm::vec2 position);
    // Seconds each frame should take; 0 when vsync alone paces the frames.
    double FrameInterval() const;

    DesktopWindow window_;
    FrameRenderer renderer_;
    bool rendererReady_ = false;
    glm::ivec2 screenSize_{0};

    std::deque<RawInputEvent> queued_;
    std::vector<WindowEvent> events_;  // reused every frame
    bool mouseDown_ = false;
    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger id, pointer id

    bool clockStarted_ = false;
    std::uint64_t lastFrame_ = 0;
    std::uint64_t deadline_ = 0;
};

}  // namespace Halden
