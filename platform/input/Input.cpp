/*
 * Turns a stream of raw input events into per-frame touch, mouse and key state. Feed only queues
 * events; BeginFrame clears what lasted one frame and then applies the queue in order, so the
 * getters give the same answers until the next BeginFrame. An event that would hide a change made
 * in the same frame stops the queue, and it and everything behind it wait for the next frame. The
 * state lives in the current InputState, so switching that switches what all the functions here
 * read and write.
 */
#include "platform/input/Input.hpp"

#include <array>
#include <vector>

#include "platform/base/Check.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/InputState.hpp"
#include "platform/input/KeyboardStick.hpp"
#include "platform/input/RawInputEvent.hpp"

namespace Halden {
namespace {

constexpr int MOUSE_POINTER = -1;
constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(KeyCode::Count);

struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

}  // namespace

struct InputState::Data {
    // Only the first `touchCount` entries are live; the rest hold leftovers.
    std::array<Touch, Input::MAX_TOUCHES> touches{};
    int touchCount = 0;

    glm::vec2 mousePosition{0.0f};
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;

    std::array<KeyState, KEY_COUNT> keys{};

    // Events not yet applied, oldest first. An event that would undo a change
    // made in the same frame (a tap pressed and lifted between two frames)
    // waits here for the next frame, so every press is seen for a frame.
    std::vector<RawInputEvent> queue;

    // Steering keys played as a finger, for games that listen to touches.
    KeyboardStick stick;
    // Scratch space for what the stick emits, cleared before each use and kept here so its memory
    // is reused.
    std::vector<RawInputEvent> stickEvents;

    Data() {
        queue.reserve(64);
        stickEvents.reserve(4);
    }
};

namespace {
using State = InputState::Data;

InputState* currentState = nullptr;

State& S() {
    return InputState::Current().data();
}

// Also finds a finger that was lifted this frame, since it stays in the list until the next
// BeginFrame; callers check IsOver for that.
Touch* FindTouch(int fingerId) {
    State& s = S();
    for (int i = 0; i < s.touchCount; ++i) {
        if (s.touches[static_cast<std::size_t>(i)].fingerId == fingerId) {
            return &s.touches[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

void MoveTo(Touch& touch, glm::vec2 position) {
    if (position == touch.position) {
        return;
    }
    // Deltas add up over the frame: moves from x 10 to 13 and then to 18 give 8.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A touch that began this frame stays Began even if it moves, so the press is not missed.
    if (touch.phase == TouchPhase::Stationary) {
        touch.phase = TouchPhase::Moved;
    }
}

// Applies a finger event; false when it has to wait for the next frame.
bool ApplyTouch(const RawInputEvent& e) {
    State& s = S();
    Touch* touch = FindTouch(e.pointerId);
    switch (e.kind) {
        case RawInputEvent::Kind::PointerDown:
            if (touch != nullptr) {
                if (IsOver(touch->phase)) {
                    return false;  // the same finger again, after lifting it this frame
                }
                MoveTo(*touch, e.position);
                return true;
            }
            // A finger beyond the limit is dropped. Its later moves and its lift find no touch and
            // are ignored.
            if (s.touchCount < Input::MAX_TOUCHES) {
                s.touches[static_cast<std::size_t>(s.touchCount++)] =
                    Touch{e.pointerId, e.position, glm::vec2(0.0f), TouchPhase::Began};
            }
            return true;
        case RawInputEvent::Kind::PointerMove:
            if (touch != nullptr && !IsOver(touch->phase)) {
                MoveTo(*touch, e.position);
            }
            return true;
        case RawInputEvent::Kind::PointerUp:
        case RawInputEvent::Kind::PointerCancel:
            if (touch == nullptr || IsOver(touch->phase)) {
                return true;
            }
            if (touch->phase == TouchPhase::Began) {
                return false;  // lifted in the frame it went down: show the press first
            }
            // A lift carries a last position, and Ended is set after MoveTo because that may set
            // Moved. A cancel keeps the last known position.
            if (e.kind == RawInputEvent::Kind::PointerUp) {
                MoveTo(*touch, e.position);
                touch->phase = TouchPhase::Ended;
            } else {
                touch->phase = TouchPhase::Canceled;
            }
            return true;
        default:
            return true;
    }
}

// Follows the same waiting rule as touches: a press waits if the button went up this frame, and a
// release waits if it went down. Moves apply at once, with or without a button held.
bool ApplyMouse(const RawInputEvent& e) {
    State& s = S();
    switch (e.kind) {
        case RawInputEvent::Kind::PointerDown:
            if (s.mouseUp) {
                return false;
            }
            s.mousePosition = e.position;
            if (!s.mouseHeld) {
                s.mouseHeld = true;
                s.mouseDown = true;
            }
            return true;
        case RawInputEvent::Kind::PointerMove:
            s.mousePosition = e.position;
            return true;
        case RawInputEvent::Kind::PointerUp:
        case RawInputEvent::Kind::PointerCancel:
            if (s.mouseDown) {
                return false;
            }
            if (e.kind == RawInputEvent::Kind::PointerUp) {
                s.mousePosition = e.position;
            }
            if (s.mouseHeld) {
                s.mouseHeld = false;
                s.mouseUp = true;
            }
            return true;
        default:
            return true;
    }
}

// Keys outside the table count as applied, because returning false would block the queue for good.
// A press and a release of the same key within one frame are split over two.
bool ApplyKey(const RawInputEvent& e) {
    if (e.key <= 0 || e.key >= static_cast<int>(KeyCode::Count)) {
        return true;
    }
    KeyState& k = S().keys[static_cast<std::size_t>(e.key)];
    if (e.kind == RawInputEvent::Kind::KeyDown) {
        if (k.up) {
            return false;
        }
        if (!k.held) {  // auto-repeat changes nothing
            k.held = true;
            k.down = true;
        }
    } else {
        if (k.down) {
            return false;
        }
        if (k.held) {
            k.held = false;
            k.up = true;
        }
    }
    return true;
}

// The pointer id picks the device: -1 is the mouse and 0 or more a finger. Events with other ids
// are used up without effect.
bool Apply(const RawInputEvent& e) {
    if (e.kind == RawInputEvent::Kind::KeyDown || e.kind == RawInputEvent::Kind::KeyUp) {
        return ApplyKey(e);
    }
    if (e.pointerId == MOUSE_POINTER) {
        return ApplyMouse(e);
    }
    if (e.pointerId >= 0) {
        return ApplyTouch(e);
    }
    return true;
}

// An index outside the table reads as a key that is not pressed, matching the range ApplyKey
// accepts.
const KeyState& Key(KeyCode key) {
    static const KeyState none;
    const int index = static_cast<int>(key);
    if (index <= 0 || index >= static_cast<int>(KeyCode::Count)) {
        return none;
    }
    return S().keys[static_cast<std::size_t>(index)];
}

}  // namespace

InputState::InputState() : data_(std::make_unique<Data>()) {}

InputState::~InputState() {
    // Keeps Current from returning a destroyed state; if another state is current, it stays so.
    if (currentState == this) {
        currentState = nullptr;
    }
}

InputState& InputState::Current() {
    if (currentState != nullptr) {
        return *currentState;
    }
    static InputState resting;
    return resting;
}

void InputState::SetCurrent(InputState* state) {
    currentState = state;
}

void Input::Feed(const RawInputEvent& event) {
    State& s = S();
    s.stickEvents.clear();
    s.stick.Observe(event, s.stickEvents);
    // What the stick emits in answer to an event goes in front of that event, so it is applied
    // first.
    s.queue.insert(s.queue.end(), s.stickEvents.begin(), s.stickEvents.end());
    s.queue.push_back(event);
}

void Input::BeginFrame() {
    State& s = S();
    s.stickEvents.clear();
    // Runs before the queue is applied, so the stick's touches can show in this same frame, behind
    // any events still waiting.
    s.stick.Step({Screen::width, Screen::height}, Screen::hasTouchScreen, s.stickEvents);
    s.queue.insert(s.queue.end(), s.stickEvents.begin(), s.stickEvents.end());
    // Lifted fingers are gone; the others stand still until an event says otherwise.
    int kept = 0;
    // Closes the gaps in place and keeps the order: with the middle one of three touches lifted,
    // the third moves to index 1. `kept` never passes `i`, so no unread touch is overwritten.
    for (int i = 0; i < s.touchCount; ++i) {
        Touch& t = s.touches[static_cast<std::size_t>(i)];
        if (IsOver(t.phase)) {
            continue;
        }
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
        s.touches[static_cast<std::size_t>(kept++)] = t;
    }
    s.touchCount = kept;
    s.mouseDown = false;
    s.mouseUp = false;
    for (KeyState& k : s.keys) {
        k.down = false;
        k.up = false;
    }

    std::size_t applied = 0;
    // With a tap's press and lift both queued, this frame applies the press and stops at the lift.
    // The next frame turns the touch Stationary and applies the lift as Ended, and the frame after
    // that drops the touch.
    while (applied < s.queue.size() && Apply(s.queue[applied])) {
        ++applied;
    }
    // The rest keeps its order for the next frame.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// Forgets held keys and buttons without reporting them as released, and drops events still waiting
// in the queue.
void Input::Reset() {
    State& s = S();
    s.touchCount = 0;
    s.mousePosition = glm::vec2(0.0f);
    s.mouseHeld = s.mouseDown = s.mouseUp = false;
    s.keys.fill(KeyState{});
    s.queue.clear();
    s.stick.Reset();
}

bool Input::touchSupported() {
    return Screen::hasTouchScreen;
}

int Input::touchCount() {
    return S().touchCount;
}

// The reference points into the live list, where BeginFrame may put another finger at the same
// index, so copy the touch to keep it longer than a frame.
const Touch& Input::GetTouch(int index) {
    Check(index >= 0 && index < S().touchCount, "Input::GetTouch: no touch at this index");
    return S().touches[static_cast<std::size_t>(index)];
}

glm::vec2 Input::mousePosition() {
    return S().mousePosition;
}

// Only button 0 is tracked; other buttons read as not pressed here and in the two functions below.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}

bool Input::GetKeyDown(KeyCode key) {
    return Key(key).down;
}
bool Input::GetKey(KeyCode key) {
    return Key(key).held;
}
bool Input::GetKeyUp(KeyCode key) {
    return Key(key).up;
}

}  // namespace Halden
