#pragma once
#include <glm/vec2.hpp>

namespace Halden {

// Device input as a backend receives it, before the input service turns it
// into touches, mouse and keys. Positions are in screen pixels, origin at the
// bottom left.
struct RawInputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
    Kind kind = Kind::PointerDown;
    int pointerId = 0;  // a finger, or -1 for the mouse
    glm::vec2 position{0.0f};
    int key = 0;  // for key events
};

}  // namespace Halden
