#pragma once

namespace Halden {

enum class WebPointerPhase : unsigned char { Began, Moved, Ended, Cancelled };

// One finger or the mouse, in framebuffer pixels with the origin at the
// bottom-left, so it matches Screen and the renderer without conversion.
struct WebPointerEvent {
    static constexpr int MOUSE_ID = -1;

    WebPointerPhase phase = WebPointerPhase::Began;
    int id = 0;  // the browser's touch identifier, stable while the finger is down
    float x = 0.0f;
    float y = 0.0f;
    bool isMouse = false;
};

}  // namespace Halden
