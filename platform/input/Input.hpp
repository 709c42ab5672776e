#pragma once
#include <glm/vec2.hpp>

#include "platform/input/KeyCode.hpp"
#include "platform/input/Touch.hpp"

namespace Halden {

struct RawInputEvent;

// The frame's input: touches, the mouse and keys. Backends (and tests) feed
// raw events at any time; BeginFrame, run once at the start of each frame,
// turns what arrived into this frame's state, which stays fixed until the
// next BeginFrame. Main thread only.
class Input {
public:
    static constexpr int MAX_TOUCHES = 10;  // further fingers are ignored

    // Queues one device event for the next BeginFrame.
    static void Feed(const RawInputEvent& event);
    static void BeginFrame();
    // Forgets every touch, button, key and queued event (tests, scene reloads).
    static void Reset();

    static bool touchSupported();
    static int touchCount();
    // Touches in the order their fingers went down; `index` < touchCount().
    static const Touch& GetTouch(int index);

    static glm::vec2 mousePosition();
    // Only the left button (0) exists; other buttons read as never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace Halden
