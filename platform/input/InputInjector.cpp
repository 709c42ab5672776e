/*
 * Turns scripted touches, mouse moves and key presses into raw events and passes them to
 * Input::Feed, the same entry that backends use. Two small helpers build the events, one for
 * pointers and one for keys. No state is kept here, so a test has to pair each press with its own
 * release.
 */
#include "platform/input/InputInjector.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/RawInputEvent.hpp"

namespace Halden {
namespace {

void Pointer(RawInputEvent::Kind kind, int pointerId, glm::vec2 position) {
    RawInputEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    e.position = position;
    Input::Feed(e);
}

// Key events keep the default pointerId of 0, which is also a possible finger id; the kind tells
// them apart.
void Key(RawInputEvent::Kind kind, KeyCode key) {
    RawInputEvent e;
    e.kind = kind;
    e.key = static_cast<int>(key);
    Input::Feed(e);
}

// The pointerId by which RawInputEvent marks the mouse, so finger ids must not use it.
constexpr int MOUSE = -1;

}  // namespace

void InputInjector::PressTouch(int fingerId, glm::vec2 position) {
    Pointer(RawInputEvent::Kind::PointerDown, fingerId, position);
}
void InputInjector::MoveTouch(int fingerId, glm::vec2 position) {
    Pointer(RawInputEvent::Kind::PointerMove, fingerId, position);
}
void InputInjector::ReleaseTouch(int fingerId, glm::vec2 position) {
    Pointer(RawInputEvent::Kind::PointerUp, fingerId, position);
}
void InputInjector::CancelTouch(int fingerId) {
    // A cancel has no place of its own, so the event carries zero as its position.
    Pointer(RawInputEvent::Kind::PointerCancel, fingerId, glm::vec2(0.0f));
}

void InputInjector::MoveMouse(glm::vec2 position) {
    Pointer(RawInputEvent::Kind::PointerMove, MOUSE, position);
}
void InputInjector::PressMouse(glm::vec2 position) {
    Pointer(RawInputEvent::Kind::PointerDown, MOUSE, position);
}
void InputInjector::ReleaseMouse(glm::vec2 position) {
    Pointer(RawInputEvent::Kind::PointerUp, MOUSE, position);
}

void InputInjector::PressKey(KeyCode key) {
    Key(RawInputEvent::Kind::KeyDown, key);
}
void InputInjector::ReleaseKey(KeyCode key) {
    Key(RawInputEvent::Kind::KeyUp, key);
}

}  // namespace Halden
