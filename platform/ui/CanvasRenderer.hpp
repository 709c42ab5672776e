#pragma once

namespace Halden {

class DrawList;
class Scene;

// Turns a scene's screen canvases into the draw list's overlay, drawn over
// the 3D scene: canvases in ascending sortingOrder, each one's graphics
// in hierarchy order. Images become rounded rects tinted by their colour;
// texts become one outlined text item per rich-text run, placed where the
// label's layout puts it. Anything fully transparent is left out.
class CanvasRenderer {
public:
    // Appends to `out` (which the caller clears each frame); allocates
    // nothing once the draw list and the scratch lists have grown.
    static void Collect(Scene& scene, DrawList& out);
};

}  // namespace Halden
