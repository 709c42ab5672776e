/*
 * Turns held direction keys into a synthetic pointer that goes down, is pushed and is lifted
 * again. Observe records the keys and counts real pointers as device events pass; Step then
 * compares that state with the synthetic pointer once a frame and emits at most one event. Both
 * append to the caller's list, and both can lift the pointer, so pressed_ keeps the lift from
 * being sent twice.
 */
#include "platform/input/KeyboardStick.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/input/KeyCode.hpp"

namespace Halden {
namespace {

// Where the key finger goes down, as shares of the screen from the bottom
// left: the thumb's usual place.
constexpr glm::vec2 ORIGIN{0.5f, 0.25f};
// How far it pushes, as a share of the screen's shorter side: past the rim
// of the game's stick on any phone or window.
constexpr float REACH = 0.25f;

// The slot of a direction key: 0 right, 1 left, 2 up, 3 down; -1 otherwise.
int Slot(int key, bool& letter) {
    letter = false;
    switch (static_cast<KeyCode>(key)) {
        case KeyCode::RightArrow:
            return 0;
        case KeyCode::LeftArrow:
            return 1;
        case KeyCode::UpArrow:
            return 2;
        case KeyCode::DownArrow:
            return 3;
        case KeyCode::D:
            letter = true;
            return 0;
        case KeyCode::A:
            letter = true;
            return 1;
        case KeyCode::W:
            letter = true;
            return 2;
        case KeyCode::S:
            letter = true;
            return 3;
        default:
            return -1;
    }
}

}  // namespace

void KeyboardStick::Observe(const RawInputEvent& event, std::vector<RawInputEvent>& out) {
    using Kind = RawInputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            bool letter = false;
            // Arrows and letters are stored apart, so letting go of D while the right arrow is
            // still down keeps the push to the right.
            if (const int slot = Slot(event.key, letter); slot >= 0) {
                (letter ? letters_ : arrows_)[slot] = event.kind == Kind::KeyDown;
            }
            return;
        }
        case Kind::PointerDown:
            // The lift goes out before the real press is counted; with keys still held, Step
            // presses again once realPointersDown_ is back at zero.
            if (pressed_) {
                out.push_back(Make(Kind::PointerUp, position_));
                pressed_ = false;
            }
            ++realPointersDown_;
            return;
        case Kind::PointerUp:
        case Kind::PointerCancel:
            // Stops at zero, so a release whose press was not counted, such as one after Reset,
            // cannot make the count negative and block Step.
            realPointersDown_ = std::max(0, realPointersDown_ - 1);
            return;
        case Kind::PointerMove:
            return;
    }
}

void KeyboardStick::Step(glm::ivec2 screen, bool touchScreen, std::vector<RawInputEvent>& out) {
    using Kind = RawInputEvent::Kind;
    const glm::vec2 direction = HeldDirection();
    // Opposite keys cancel to a zero direction, which counts as no keys held and also keeps
    // normalize below from dividing by zero.
    const bool wanted = direction != glm::vec2(0.0f) && realPointersDown_ == 0;
    if (!pressed_) {
        if (wanted) {
            pointer_ = touchScreen ? TOUCH_POINTER : MOUSE_POINTER;
            // The origin is fixed at the press. On a 1080 x 1920 screen it is (540, 480); the
            // reach is 270, so holding right moves the finger to (810, 480).
            origin_ = glm::vec2(screen) * ORIGIN;
            position_ = origin_;
            pressed_ = true;
            pushed_ = false;
            out.push_back(Make(Kind::PointerDown, position_));
        }
        return;
    }
    if (!wanted) {
        out.push_back(Make(Kind::PointerUp, position_));
        pressed_ = false;
        return;
    }
    const float reach = REACH * static_cast<float>(std::min(screen.x, screen.y));
    const glm::vec2 target = origin_ + glm::normalize(direction) * reach;
    // A steady hold sends nothing more. pushed_ lets the first move out even if the target equals
    // the origin.
    if (!pushed_ || target != position_) {
        position_ = target;
        pushed_ = true;
        out.push_back(Make(Kind::PointerMove, position_));
    }
}

glm::vec2 KeyboardStick::HeldDirection() const {
    const auto held = [this](int slot) { return arrows_[slot] || letters_[slot] ? 1.0f : 0.0f; };
    return {held(0) - held(1), held(2) - held(3)};
}

RawInputEvent KeyboardStick::Make(RawInputEvent::Kind kind, glm::vec2 position) const {
    RawInputEvent event;
    event.kind = kind;
    event.pointerId = pointer_;
    event.position = position;
    return event;
}

}  // namespace Halden
