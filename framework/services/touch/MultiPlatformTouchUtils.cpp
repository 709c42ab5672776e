/*
 * Gives callers one touch reading whether the input comes from a touch screen or the left mouse
 * button; each query picks its source through touchSupported(). GetTouchWithGUI builds on
 * GetTouch: when a press begins it asks the event system whether the UI lies under it, and the
 * stored answer filters the later frames of that press. The positions and that flag are static
 * state, which lasts until overwritten or until Reset.
 */
#include "framework/services/touch/MultiPlatformTouchUtils.hpp"

#include <exception>
#include <string>

#include <glm/vec2.hpp>

#include "platform/base/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EventSystem.hpp"

namespace Orvane {
namespace {

// Negative, so it cannot be mistaken for a touch index, which starts at 0.
constexpr std::int32_t MOUSE_POINTER = -1;

TouchInfo ToTouchInfo(Halden::TouchPhase phase) {
    switch (phase) {
        case Halden::TouchPhase::Began:
            return TouchInfo::Began;
        case Halden::TouchPhase::Moved:
            return TouchInfo::Moved;
        case Halden::TouchPhase::Stationary:
            return TouchInfo::Stationary;
        case Halden::TouchPhase::Ended:
            return TouchInfo::Ended;
        case Halden::TouchPhase::Canceled:
            return TouchInfo::Canceled;
    }
    return TouchInfo::None;
}

bool HasTouch(std::int32_t i) {
    return i >= 0 && i < Halden::Input::touchCount();
}

// The left button stands in for a finger: down, held (never still), up.
TouchInfo MouseReading() {
    // Down is tested before held, so a frame reporting both reads as Began and the start of a
    // press is not lost.
    if (Halden::Input::GetMouseButtonDown(0)) {
        return TouchInfo::Began;
    }
    if (Halden::Input::GetMouseButton(0)) {
        return TouchInfo::Moved;
    }
    if (Halden::Input::GetMouseButtonUp(0)) {
        return TouchInfo::Ended;
    }
    return TouchInfo::None;
}

}  // namespace

std::int32_t MultiPlatformTouchUtils::touchCount() {
    if (Halden::Input::touchSupported()) {
        return Halden::Input::touchCount();
    }
    // The release frame still counts as one touch, since Ended is not None; callers get to see the
    // end of the press.
    return MouseReading() != TouchInfo::None ? 1 : 0;
}

TouchInfo MultiPlatformTouchUtils::GetTouch(std::int32_t i) {
    if (!Halden::Input::touchSupported()) {
        // The index plays no part here: without a touch screen, GetTouch(0) and GetTouch(1) give
        // the same mouse reading.
        return MouseReading();
    }
    return HasTouch(i) ? ToTouchInfo(Halden::Input::GetTouch(i).phase) : TouchInfo::None;
}

TouchInfo MultiPlatformTouchUtils::GetTouchWithGUI(std::int32_t i) {
    const TouchInfo info = GetTouch(i);
    if (info == TouchInfo::Began) {
        // Asked on Began and not again during the press. A press that starts on a button and
        // slides off it reads None on Began, on each Moved and on Ended; one that starts beside
        // the button keeps its readings while crossing it.
        checkObjCovering(Halden::Input::touchSupported() ? i : MOUSE_POINTER);
    }
    if (info == TouchInfo::None || isObjCovering) {
        return TouchInfo::None;
    }
    return info;
}

void MultiPlatformTouchUtils::checkObjCovering(std::int32_t fingerId) {
    std::string reason;
    try {
        Halden::EventSystem* events = Halden::EventSystem::current();
        if (events == nullptr) {
            reason = "no event system is enabled";
        } else if (fingerId != MOUSE_POINTER && !HasTouch(fingerId)) {
            reason = "there is no such touch";
        } else {
            // The position is read straight from the input, leaving TouchPosition and
            // PreviousPosition as they were.
            const glm::vec2 position = fingerId == MOUSE_POINTER ? Halden::Input::mousePosition()
                                                                 : Halden::Input::GetTouch(fingerId).position;
            isObjCovering = events->IsPointerOverUI(position);
            // The one successful way out; each failure, thrown or found by the checks, falls
            // through to the shared handling below with its reason set.
            return;
        }
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown error";
    }
    // Better to let the touch steer than to lose it.
    isObjCovering = false;
    Halden::Log::Error("MultiPlatformTouchUtils.checkObjCovering: asking the event system whether pointer " +
                       std::to_string(fingerId) + " is over a UI element failed: " + reason);
    // Says in Japanese that the error is handled as if no covering object was detected.
    Halden::Log::Error("カバーオブジェクトを検知しない扱いでエラーハンドルします。");
}

glm::vec3 MultiPlatformTouchUtils::GetTouchPosition(std::int32_t i) {
    if (!Halden::Input::touchSupported()) {
        if (GetTouch(i) == TouchInfo::None) {
            // With no button activity the result is the origin, and PreviousPosition keeps the
            // last position of a press.
            return glm::vec3(0.0f);
        }
        const glm::vec2 mouse = Halden::Input::mousePosition();
        PreviousPosition = glm::vec3(mouse.x, mouse.y, 0.0f);
        return PreviousPosition;
    }
    // z is never written, so it stays 0.
    const glm::vec2 position = Halden::Input::GetTouch(i).position;
    TouchPosition.x = position.x;
    TouchPosition.y = position.y;
    return TouchPosition;
}

void MultiPlatformTouchUtils::Reset() {
    TouchPosition = glm::vec3(0.0f);
    PreviousPosition = glm::vec3(0.0f);
    // Left true, the flag would turn every reading of GetTouchWithGUI into None until the next
    // Began.
    isObjCovering = false;
}

}  // namespace Orvane
