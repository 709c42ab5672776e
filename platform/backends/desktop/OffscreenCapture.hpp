#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/backends/desktop/DesktopWindow.hpp"
#include "platform/gl/FrameRenderer.hpp"

namespace Halden {

class Scene;

// Pictures of a scene without a screen: an SDL window on the "offscreen"
// video driver (no display server needed) with a GLES3 context, drawn into
// by the same frame renderer as the desktop window.
class OffscreenCapture {
public:
    // Like any window, it sets Halden::Screen. On failure (no GL to be had,
    // typically) `error` says why.
    bool Open(glm::ivec2 size, std::string& error);
    bool IsOpen() const { return window_.IsOpen(); }

    void AddOverlayCollector(FrameRenderer::OverlayCollector collector);

    // Draws `scene` (null: the clear colour) and writes it as a PNG.
    bool WriteScreenshot(Scene* scene, const std::string& path, std::string& error);

    FrameRenderer& renderer() { return renderer_; }

private:
    DesktopWindow window_;
    FrameRenderer renderer_;
    glm::ivec2 size_{0};
};

}  // namespace Halden
