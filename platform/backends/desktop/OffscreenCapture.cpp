/*
 * Draws scenes through an offscreen window and saves them as PNG files. Open must succeed first:
 * it creates the GL context the renderer starts on and fixes the picture size that later
 * screenshots are drawn and read back at.
 */
#include "platform/backends/desktop/OffscreenCapture.hpp"

#include <SDL2/SDL_hints.h>

#include <utility>

namespace Halden {

bool OffscreenCapture::Open(glm::ivec2 size, std::string& error) {
    DesktopWindowConfig config;
    config.title = "Ploma (offscreen)";
    config.width = size.x;
    config.height = size.y;
    config.resizable = false;
    config.vsync = false;
    config.videoDriver = "offscreen";
    // Nothing pumps this window's events, so SDL must not turn Ctrl-C into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::string why;
    if (!window_.Open(config, why)) {
        error = "rendering offscreen is not possible here: " + why;
        return false;
    }
    // Needs the context the window just made. Closing the window on failure makes IsOpen false, so
    // WriteScreenshot refuses.
    if (!renderer_.Initialise(why)) {
        window_.Close();
        error = "rendering offscreen is not possible here: starting the renderer failed: " + why;
        return false;
    }
    // Drawable pixels can differ from the points asked for.
    size_ = window_.DrawableSize();
    return true;
}

void OffscreenCapture::AddOverlayCollector(FrameRenderer::OverlayCollector collector) {
    renderer_.AddOverlayCollector(std::move(collector));
}

bool OffscreenCapture::WriteScreenshot(Scene* scene, const std::string& path, std::string& error) {
    if (!IsOpen()) {
        error = "writing the screenshot '" + path + "' failed: the offscreen view is not open";
        return false;
    }
    // Read before any buffer swap, which could leave the back buffer undefined.
    renderer_.Render(scene, size_);
    return renderer_.ReadPixels(size_).WritePng(path, error);
}

}  // namespace Halden
