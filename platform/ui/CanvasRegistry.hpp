#pragma once
#include <vector>

#include "platform/scene/Scene.hpp"

namespace Halden {

class Canvas;

// The enabled canvases of a scene, in drawing order, for the event system
// and the renderer.
class CanvasRegistry : public SceneService {
public:
    explicit CanvasRegistry(Scene& scene);

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

    // Ascending sortingOrder (read now, so a changed order counts at once);
    // equal orders keep the order they were enabled in.
    const std::vector<Canvas*>& canvases();

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace Halden
