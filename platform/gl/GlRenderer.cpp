/*
 * Runs one frame in a fixed order: the scene goes into the caller's framebuffer or a smaller
 * target, a smaller one is stretched over the frame by Present, and the overlay follows at full
 * size. Both passes add to stats_, which starts afresh with each Render. Render requires a
 * successful Initialise.
 */
#include "platform/gl/GlRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Check.hpp"
#include "platform/gl/GlyphAtlas.hpp"

namespace Halden {

bool GlRenderer::Initialise(std::string& error) {
    Check(!initialised_, "GlRenderer::Initialise called twice");
    // glGetString gives null without a current context, which makes it a cheap test before any
    // object is created.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        error = "starting the GL renderer failed: no GL context is current";
        return false;
    }
    std::string why;
    if (!scene_.Initialise(why) || !overlay_.Initialise(why) || !target_.Initialise(why)) {
        error = "starting the GL renderer on '" + std::string(version) + "' failed: " + why;
        return false;
    }
    if (!resources_.Initialise(why)) {
        error = "starting the GL renderer failed: " + why;
        return false;
    }
    initialised_ = true;
    return true;
}

void GlRenderer::Render(const DrawList& list, int width, int height, float sceneScale) {
    Check(initialised_, "GlRenderer::Render called before a successful Initialise");
    stats_ = {};
    // A width of 1080 at scale 0.5 gives 540. A width of 4 at 0.1 rounds to 0 and is raised to 1,
    // so the target never has an empty side.
    const int sceneWidth = std::max(1, int(std::lround(float(width) * std::clamp(sceneScale, 0.1f, 1.0f))));
    const int sceneHeight = std::max(1, int(std::lround(float(height) * std::clamp(sceneScale, 0.1f, 1.0f))));

    GLint frame = 0;  // the caller's framebuffer: the window's, or an offscreen picture's
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    // At full size the target is not touched. When BindForSize returns false the scene is drawn
    // straight into the frame at full resolution.
    const bool scaled =
        (sceneWidth < width || sceneHeight < height) && target_.BindForSize(sceneWidth, sceneHeight);
    if (scaled) {
        glViewport(0, 0, sceneWidth, sceneHeight);
        stats_.sceneWidth = sceneWidth;
        stats_.sceneHeight = sceneHeight;
    } else {
        glViewport(0, 0, width, height);
        stats_.sceneWidth = width;
        stats_.sceneHeight = height;
    }
    scene_.Draw(list, stats_);

    if (scaled) {
        target_.Present(GLuint(frame), width, height, resources_);
        ++stats_.drawCalls;
        glEnable(GL_BLEND);
        // Alpha uses GL_ONE so an opaque frame stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, where
        // GL_SRC_ALPHA would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Overlay items cover each other by list order, not by depth.
    glDisable(GL_DEPTH_TEST);
    overlay_.Draw(list, width, height, stats_);

    // A depth clear has no effect while the mask is off, so it is left on for whatever clears
    // next.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

float GlRenderer::MeasureText(std::string_view fontPath, std::string_view text, float pixelSize) {
    GlyphAtlas* atlas = resources_.FontFor(fontPath);
    return atlas == nullptr ? 0.0f : atlas->Measure(text, pixelSize);
}

Image GlRenderer::ReadPixels(int width, int height) const {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom-up; image files are top-down.
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // An odd height leaves the middle row in place: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + std::size_t(y) * row;
        std::uint8_t* b = image.rgba.data() + std::size_t(height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return image;
}

}  // namespace Halden
