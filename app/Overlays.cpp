#include "app/Overlays.hpp"

#include "platform/render/gl/FrameRenderer.hpp"

namespace PlomaApp {

void RegisterOverlays(Halden::FrameRenderer& renderer) {
    // The screen canvas collector of platform/ui is added here once it exists.
    (void)renderer;
}

}  // namespace PlomaApp
