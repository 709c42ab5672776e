#pragma once
#include <vector>

#include "platform/scene/Behaviour.hpp"

namespace Halden {

class Graphic;

// The root of a screen UI, in pixels: its rect is the screen, and its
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
};

}  // namespace Halden
