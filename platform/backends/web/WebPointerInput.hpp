#pragma once
#include "platform/backends/web/WebPointerEvent.hpp"

#include <span>
#include <vector>

namespace Halden {

// Collects the canvas's touch and mouse events between two frames and hands
// them over as one list per frame. Browser callbacks run between frames, so
// they only append; the frame reads the list swapped out at its start.
class WebPointerInput {
public:
    WebPointerInput();
    WebPointerInput(const WebPointerInput&) = delete;
    WebPointerInput& operator=(const WebPointerInput&) = delete;

    // Registers the browser callbacks; false (and a console line) when the
    // canvas cannot be found.
    bool Install(const char* canvasSelector);

    // The canvas's place on the page in CSS pixels and its size in
    // framebuffer pixels, kept current by the backend on every resize.
    void SetSurface(double cssLeft, double cssTop, double cssWidth, double cssHeight, int pixelWidth,
                    int pixelHeight);

    // Makes the events gathered since the previous call the current frame's.
    void BeginFrame();
    std::span<const WebPointerEvent> Events() const { return current_; }

    void Push(WebPointerPhase phase, int id, double clientX, double clientY, bool isMouse);
    bool MouseDown() const { return mouseDown_; }
    void SetMouseDown(bool down) { mouseDown_ = down; }

private:
    std::vector<WebPointerEvent> pending_;
    std::vector<WebPointerEvent> current_;
    double cssLeft_ = 0.0;
    double cssTop_ = 0.0;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    int pixelHeight_ = 1;
    bool mouseDown_ = false;
};

}  // namespace Halden
