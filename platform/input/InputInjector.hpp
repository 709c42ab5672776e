#pragma once
#include <glm/vec2.hpp>

#include "platform/input/KeyCode.hpp"

namespace Halden {

// Feeds Input the events a device would, so tests press, drag and release
// like a player. Events take effect at the next Input::BeginFrame.
class InputInjector {
public:
    static void PressTouch(int fingerId, glm::vec2 position);
    static void MoveTouch(int fingerId, glm::vec2 position);
    static void ReleaseTouch(int fingerId, glm::vec2 position);
    static void CancelTouch(int fingerId);

    static void MoveMouse(glm::vec2 position);
    static void PressMouse(glm::vec2 position);
    static void ReleaseMouse(glm::vec2 position);

    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
};

}  // namespace Halden
