#pragma once
#include <glm/vec2.hpp>

namespace Halden {

class Canvas;
class Graphic;
class SceneObject;

// Where a pointer is, for a UI hit test.
struct PointerEventData {
    int pointerId = -1;  // a touch's fingerId, or -1 for the mouse
    glm::vec2 position{0.0f};
};

// One graphic under a pointer.
struct RaycastResult {
    SceneObject* sceneObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw position within the canvas; higher draws later
    glm::vec2 screenPosition{0.0f};
};

}  // namespace Halden
