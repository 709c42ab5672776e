#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backends/desktop/WindowEvent.hpp"

struct SDL_Window;
union SDL_Event;

namespace Halden {

struct DesktopWindowConfig {
    std::string title = "Ploma";
    int width = 540;  // window size in screen points; portrait like a phone
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    int msaaSamples = 4;      // 0 for none; dropped automatically if the driver refuses
    std::string videoDriver;  // SDL's video driver ("offscreen" needs no display); empty: SDL's choice
};

// An SDL2 window with a current OpenGL ES 3.0 context.
class DesktopWindow {
public:
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // On failure `error` says which step failed and SDL's reason.
    bool Open(const DesktopWindowConfig& config, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Appends what happened since the last call; `out` keeps its capacity.
    void PumpEvents(std::vector<WindowEvent>& out);
    void SwapBuffers();

    glm::ivec2 DrawableSize() const;
    int msaaSamples() const { return samples_; }
    // False when vsync was not asked for or the driver refused it.
    bool vsync() const { return vsync_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen"...); empty when closed.
    std::string videoDriver() const;
    // Frames per second of the window's display; 0 when unknown.
    int refreshRate() const;

private:
    bool TryCreateContext(const DesktopWindowConfig& config, int samples, std::string& error);
    glm::vec2 ToPixels(int x, int y) const;
    // Screen::dpi from the drawable's pixels per window point.
    void UpdateDensity() const;
    void Translate(const SDL_Event& event, std::vector<WindowEvent>& out);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
    int samples_ = 0;
    bool vsync_ = false;
    bool driverHinted_ = false;
};

}  // namespace Halden
