#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.hpp"

namespace Halden {

class Graphic;

// The root of a screen UI: its rect is the screen, measured in canvas units
// (screen pixels, or the units of a CanvasScaler on the same object), and its
// graphics draw in hierarchy order (a child over its parent, a later sibling
// over an earlier one). Canvases draw in ascending sortingOrder; equal ones
// in the order they were enabled.
class Canvas : public ComponentBase<Canvas, Behaviour> {
public:
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Appends the enabled graphics on active objects, in draw order. A canvas
    // nested inside this one is left out: it draws on its own.
    void GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const;

    // Screen pixels per canvas unit, now.
    float scaleFactor() const;
    // The screen in canvas units.
    glm::vec2 size() const;
    // Between screen pixels (from the bottom-left, as touches come) and
    // canvas units on the canvas rect; hit tests, the pad and world labels
    // all convert through these.
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvas) const;
};

}  // namespace Halden
