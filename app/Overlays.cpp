#include "app/Overlays.hpp"

#include "platform/gl/FrameRenderer.hpp"
#include "platform/ui/CanvasRenderer.hpp"

namespace PlomaApp {

void RegisterOverlays(Halden::FrameRenderer& renderer) {
    // The screen canvas goes on top of the scene.
    renderer.AddOverlayCollector(&Halden::CanvasRenderer::Collect);
}

}  // namespace PlomaApp
