#pragma once
#include <glm/vec2.hpp>

namespace Halden {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted this frame
    Canceled,    // the platform gave up on it this frame
};

// One finger as seen in the current frame.
struct Touch {
    int fingerId = 0;               // stable while the finger is down
    glm::vec2 position{0.0f};       // screen pixels from the bottom-left
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Halden
