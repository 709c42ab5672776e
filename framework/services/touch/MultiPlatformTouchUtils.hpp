#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "framework/services/touch/TouchInfo.hpp"

namespace Orvane {

// One reading of touches for every platform: the touch screen on a device,
// and the left mouse button standing in for one finger where there is none.
// A touch that starts over a UI element reads as None for its whole life, so
// pressing a button does not also steer.
class MultiPlatformTouchUtils {
public:
    MultiPlatformTouchUtils() = delete;

    // Last touch position read on a device.
    static inline glm::vec3 TouchPosition{0.0f};
    // Last mouse position read without a touch screen.
    static inline glm::vec3 PreviousPosition{0.0f};
    // Whether the latest touch began over a UI element; one flag for all touches.
    static inline bool isObjCovering = false;

    static std::int32_t touchCount();
    static TouchInfo GetTouch(std::int32_t i);
    // As GetTouch, but None while the touch started over a UI element.
    static TouchInfo GetTouchWithGUI(std::int32_t i);
    // Asks the UI whether pointer `fingerId` (a touch index, -1 for the mouse)
    // is over an element and keeps the answer in isObjCovering.
    static void checkObjCovering(std::int32_t fingerId);
    static glm::vec3 GetTouchPosition(std::int32_t i);
    // Forgets the last positions and the covering flag: a new session starts
    // with no touch carried over from the last one.
    static void Reset();
};

}  // namespace Orvane
