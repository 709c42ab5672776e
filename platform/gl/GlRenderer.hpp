#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gl/GlOverlayPass.hpp"
#include "platform/gl/GlResources.hpp"
#include "platform/gl/GlScenePass.hpp"
#include "platform/gl/GlSceneTarget.hpp"
#include "platform/gl/Image.hpp"
#include "platform/gl/RenderStats.hpp"

namespace Halden {

class DrawList;

// Draws a DrawList with OpenGL ES 3.0 / WebGL2: the scene pass into the
// frame (or into the smaller scene target, stretched over it), then the
// overlay pass on top, both on the shared resources. Everything is created
// and destroyed on the thread whose GL context is current.
class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GLES3 context. On failure `error` says which step failed and why.
    bool Initialise(std::string& error);

    // Draws into the bound framebuffer of `width` x `height` pixels. With a
    // `sceneScale` below 1 the 3D scene is drawn into a smaller target and
    // stretched over the frame, while the screen overlay stays at full
    // resolution: text and panels stay sharp on dense screens whose pixels
    // the GPU cannot afford to fill three times over.
    void Render(const DrawList& list, int width, int height, float sceneScale = 1.0f);
    const RenderStats& LastFrameStats() const { return stats_; }

    // The bound framebuffer's pixels, rows top-down as image files expect.
    Image ReadPixels(int width, int height) const;

    // Registers a texture under a name, replacing any file of that name.
    void SetTexture(std::string_view name, const Image& image) { resources_.SetTexture(name, image); }
    // Drops the GPU copy of a mesh whose contents are gone.
    void ForgetMesh(std::uint64_t id) { resources_.ForgetMesh(id); }
    // Width of a line of text in pixels; 0 when the font cannot be loaded.
    float MeasureText(std::string_view fontPath, std::string_view text, float pixelSize);

private:
    GlResources resources_;
    GlSceneTarget target_;
    GlScenePass scene_{resources_};
    GlOverlayPass overlay_{resources_};
    RenderStats stats_;
    bool initialised_ = false;
};

}  // namespace Halden
