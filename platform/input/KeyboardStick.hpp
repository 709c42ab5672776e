#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/RawInputEvent.hpp"

namespace Halden {

// Lets the arrow keys and WASD steer where the game listens only to touches:
// while direction keys are held and no real finger or mouse button is down,
// it holds a finger of its own down near the bottom centre of the screen and
// pushes it the held way, as far as a thumb would push the stick; when the
// keys are let go it lifts the finger. A real press takes over at once (the
// key finger is lifted first). The press and the first push come in separate
// frames, as they would from a hand.
class KeyboardStick {
public:
    // The finger's id: the mouse where the screen has no touch (the desktop
    // reading of the game), else a finger id above any real one.
    static constexpr int TOUCH_POINTER = 9;
    static constexpr int MOUSE_POINTER = -1;

    // Sees every device event before the input service gets it; `out`
    // receives a lift of the key finger that has to come before `event`.
    void Observe(const RawInputEvent& event, std::vector<RawInputEvent>& out);
    // Once a frame: the key finger's events for this frame, for a screen of
    // `screen` pixels.
    void Step(glm::ivec2 screen, bool touchScreen, std::vector<RawInputEvent>& out);
    void Reset() { *this = KeyboardStick{}; }

    bool pressed() const { return pressed_; }

private:
    glm::vec2 HeldDirection() const;
    RawInputEvent Make(RawInputEvent::Kind kind, glm::vec2 position) const;

    // Held direction keys: right, left, up, down (arrow or letter).
    bool arrows_[4] = {};
    bool letters_[4] = {};
    int realPointersDown_ = 0;
    bool pressed_ = false;
    bool pushed_ = false;  // moved since the press
    int pointer_ = MOUSE_POINTER;
    glm::vec2 origin_{0.0f};
    glm::vec2 position_{0.0f};
};

}  // namespace Halden
