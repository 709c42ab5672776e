#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace Halden {

// What the desktop window saw, in drawable pixels with the origin at the
// bottom-left, ready for whichever input service consumes it.
struct WindowEvent {
    enum class Type : std::uint8_t {
        Quit,
        Resize,
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
    };
    enum class Key : std::uint8_t { None, Left, Right, Up, Down, W, A, S, D };

    Type type = Type::Quit;
    glm::vec2 position{0.0f};  // pointer and touch events
    glm::ivec2 size{0};        // Resize: the new drawable size
    std::int64_t finger = 0;   // touch events: stable while the finger is down
    Key key = Key::None;
    bool repeat = false;  // KeyDown from auto-repeat
};

}  // namespace Halden
