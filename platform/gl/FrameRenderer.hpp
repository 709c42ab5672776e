#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/GlRenderer.hpp"
#include "platform/render/DrawList.hpp"

namespace Halden {

class Scene;

// Draws a whole frame into the current GL context: what the scene shows
// (SceneRenderer) and then, on top, whatever the overlay collectors add, in
// the order they were added; the user interface draws its screen canvas so.
// Desktop windows, offscreen pictures and the browser page share it.
class FrameRenderer {
public:
    using OverlayCollector = std::function<void(Scene& scene, DrawList& list)>;

    // Needs a current GLES3 / WebGL2 context. On failure `error` says why.
    bool Initialise(std::string& error);
    bool ready() const { return gl_ != nullptr; }
    // Lets go of the GL objects of a context that was lost (a browser can
    // take it away); Initialise again once a context is back. The overlay
    // collectors stay.
    void DropContext();

    void AddOverlayCollector(OverlayCollector collector);

    // Share of the frame's resolution the 3D scene is drawn at (0.1..1);
    // the overlay is always drawn at full resolution.
    void SetSceneScale(float scale) { sceneScale_ = scale; }
    float sceneScale() const { return sceneScale_; }

    // Draws into the bound framebuffer; without a scene only the clear
    // colour, and nothing at all when not ready.
    void Render(Scene* scene, glm::ivec2 size);
    // The bound framebuffer's pixels, rows top-down. Needs ready().
    Image ReadPixels(glm::ivec2 size) const { return gl_->ReadPixels(size.x, size.y); }

    // Needs ready().
    GlRenderer& gl() { return *gl_; }
    const DrawList& drawList() const { return list_; }

private:
    std::unique_ptr<GlRenderer> gl_;
    DrawList list_;  // refilled every frame, storage kept
    std::vector<OverlayCollector> overlays_;
    float sceneScale_ = 1.0f;
};

}  // namespace Halden
