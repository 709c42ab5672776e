#pragma once

namespace Halden {

class Scene;
class DrawList;

// Turns what a scene shows into a draw list: the main camera, mesh
// renderers (batched by mesh for instancing), blob shadows, particles and
// world sprites. The screen overlay is added by the user interface.
class SceneRenderer {
public:
    // Appends to `out` (which the caller clears each frame). Without a main
    // camera only the clear colour is set.
    static void Collect(Scene& scene, DrawList& out);
};

}  // namespace Halden
