/*
 * Polls the touch reading once per frame and turns it into bus notifications, a pinch distance and
 * timed gestures. OnUpdate reads the first finger, dispatches its state, then runs the movement,
 * long-press and pinch checks, and stores the positions last for the next frame. The double-tap
 * and long-press checks each keep a flag and a timer across frames. SetupEvents needs gameEvent to
 * be filled in beforehand.
 */
#include "framework/services/touch/TouchSystem.hpp"

#include <glm/geometric.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/services/touch/MultiPlatformTouchUtils.hpp"
#include "platform/input/Input.hpp"

namespace Orvane {
namespace {

// Only a bus with listeners is worth the call.
void Announce(Notification<glm::vec3>& notification, glm::vec3 pos) {
    if (notification.handlerCount() > 0) {
        notification(pos);
    }
}

// Only Moved yields a difference. The previous position may belong to an earlier touch: if that
// one ended at x 400 and a new one begins at x 100, the result is 0, not -300.
glm::vec3 MovementOf(TouchInfo info, glm::vec3 pos, glm::vec3 prev) {
    return info == TouchInfo::Moved ? pos - prev : glm::vec3(0.0f);
}

}  // namespace

TouchSystem::TouchSystem() = default;
TouchSystem::~TouchSystem() = default;

void TouchSystem::SetupEvents() {
    gameEvent->onEnableTounch.Subscribe<&TouchSystem::OnEnableTouch>(this);
}

void TouchSystem::OnEnableTouch(bool _enable) {
    isEnabled = _enable;
}

void TouchSystem::OnUpdate(float deltaTime) {
    if (!isEnabled) {
        return;
    }
    // Cleared on each enabled frame, so a pinch lasts only for the frame that measured it.
    PinchDelta = 0.0f;
    // The window ages before the touch count is tested, because the time between two taps is
    // mostly frames without a touch.
    if (isDoubleTapCheck) {
        doubleTapCheckSec += deltaTime;
        if (doubleTapCheckSec >= DoubleTapSecond) {
            isDoubleTapCheck = false;
        }
    }
    const std::int32_t count = MultiPlatformTouchUtils::touchCount();
    // Leaving here skips prevPosUpdate, so the previous positions stay those of the last touched
    // frame.
    if (count == 0) {
        return;
    }

    info = MultiPlatformTouchUtils::GetTouchWithGUI(0);
    touchPos = MultiPlatformTouchUtils::GetTouchPosition(0);
    switch (info) {
        case TouchInfo::Began:
            OnOneTouchBegan(touchPos);
            checkDoubleTap();
            break;
        case TouchInfo::Moved:
            OnOneTouchMoved(touchPos);
            break;
        case TouchInfo::Stationary:
            OnOneTouchStayed(touchPos);
            break;
        case TouchInfo::Ended:
            OnOneTouchEnded(touchPos);
            break;
        case TouchInfo::Canceled:
            OnOneTouchCanceled(touchPos);
            break;
        case TouchInfo::None:
            break;
    }
    // Must come before checkLongTouch, which judges stillness by deltaPos. The handlers above have
    // already run, so an override that reads deltaPos there sees the value of the previous touched
    // frame.
    checkDeltaPos();
    checkLongTouch(deltaTime);

    if (count == 2) {
        info2 = MultiPlatformTouchUtils::GetTouchWithGUI(1);
        touchPos2 = MultiPlatformTouchUtils::GetTouchPosition(1);
        deltaPos2 = MovementOf(info2, touchPos2, prevTouchPos2);
        checkPinch();
    }
    // Without a touch screen the arrow keys stand in for two fingers.
    if (!Halden::Input::touchSupported()) {
        if (Halden::Input::GetKey(Halden::KeyCode::UpArrow)) {
            PinchDelta = KEYBOARD_PINCH_DELTA;
        } else if (Halden::Input::GetKey(Halden::KeyCode::DownArrow)) {
            PinchDelta = -KEYBOARD_PINCH_DELTA;
        }
    }
    prevPosUpdate();
}

void TouchSystem::OnOneTouchBegan(glm::vec3 pos) {
    Announce(gameEvent->onOneTouchBegin, pos);
}
void TouchSystem::OnOneTouchMoved(glm::vec3 pos) {
    Announce(gameEvent->onOneTouchMove, pos);
}
void TouchSystem::OnOneTouchStayed(glm::vec3 pos) {
    Announce(gameEvent->onOneTouchStayed, pos);
}
void TouchSystem::OnOneTouchEnded(glm::vec3 pos) {
    Announce(gameEvent->onOneTouchEnded, pos);
}
void TouchSystem::OnOneTouchCanceled(glm::vec3 pos) {
    Announce(gameEvent->onOneTouchCanceled, pos);
}
void TouchSystem::OnDoubleTap(glm::vec3 pos) {
    Announce(gameEvent->onDoubleTouch, pos);
}
void TouchSystem::OnLongTouchBegin(glm::vec3 pos) {
    Announce(gameEvent->onLongTouchBegin, pos);
}

// The first tap opens the window and a second one inside it raises the double tap. Taps 0.2 s
// apart match, while at 0.35 s OnUpdate has already closed the window and the tap counts as a
// first one. A match closes the window, so three quick taps give one double tap.
void TouchSystem::checkDoubleTap() {
    if (!isDoubleTapCheck) {
        isDoubleTapCheck = true;
        doubleTapCheckSec = 0.0f;
    } else if (doubleTapCheckSec < DoubleTapSecond) {
        isDoubleTapCheck = false;
        OnDoubleTap(touchPos);
    }
}

void TouchSystem::checkDeltaPos() {
    deltaPos = MovementOf(info, touchPos, prevTouchPos);
}

// Began starts the timer and adds no time itself. With frames of 0.1 s, seven still frames give
// 0.7 and the eighth gives 0.8, which passes 0.78 and raises the long press.
void TouchSystem::checkLongTouch(float deltaTime) {
    if (info == TouchInfo::Began) {
        isLongTouchCheck = true;
        longTouchCheckSec = 0.0f;
        return;
    }
    if (!isLongTouchCheck) {
        return;
    }
    if (info == TouchInfo::Ended || info == TouchInfo::Canceled) {
        isLongTouchCheck = false;
        return;
    }
    // This is the movement of one frame, not the total since the press, so a slow drift of 2
    // pixels per frame still counts as holding.
    const float moved = glm::length(deltaPos);
    if (moved > LongTouchPermitDelta) {
        isLongTouchCheck = false;
        return;
    }
    // A move of exactly the limit neither counts as still nor cancels.
    if ((info == TouchInfo::Moved && moved < LongTouchPermitDelta) || info == TouchInfo::Stationary) {
        longTouchCheckSec += deltaTime;
    }
    if (longTouchCheckSec > LongTouchSecond) {
        // Disarmed before the call, so one press raises at most one long press.
        isLongTouchCheck = false;
        OnLongTouchBegin(touchPos);
    }
}

void TouchSystem::checkPinch() {
    // A finger that has just begun has no previous position of its own, so the distance would be
    // compared with that of an older touch.
    const auto unusable = [](TouchInfo i) { return i == TouchInfo::None || i == TouchInfo::Began; };
    if (unusable(info) || unusable(info2)) {
        return;
    }
    betweenMag = glm::distance(touchPos, touchPos2);
    prevBetweenMag = glm::distance(prevTouchPos, prevTouchPos2);
    // Fingers going from 100 to 130 pixels apart give 30; closing back to 100 gives -30.
    PinchDelta = betweenMag - prevBetweenMag;
}

// Runs last, since the movement and pinch checks need the old positions.
void TouchSystem::prevPosUpdate() {
    prevTouchPos = touchPos;
    prevTouchPos2 = touchPos2;
}

}  // namespace Orvane
