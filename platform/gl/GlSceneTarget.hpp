#pragma once
#include <cstdint>
#include <string>

#include "platform/gl/GlProgram.hpp"

namespace Halden {

class GlResources;

// The smaller target of a scaled scene: a multisampled colour and depth pair
// drawn into, resolved into a texture that is stretched over the frame.
// Needs a current GL context for its whole life.
class GlSceneTarget {
public:
    GlSceneTarget() = default;
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;
    ~GlSceneTarget();

    // Builds the program that stretches it; on failure `error` says why.
    bool Initialise(std::string& error);

    // (Re)made for a size and bound for drawing; false when the driver
    // refuses it, and from then on, so the scene is drawn at full size.
    bool BindForSize(int width, int height);
    // Resolves the samples and stretches the picture over `frame`, the
    // framebuffer of `width` x `height` pixels, which is left bound.
    void Present(std::uint32_t frame, int width, int height, const GlResources& resources);

private:
    void Release();

    GlProgram blitProgram_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t drawFramebuffer_ = 0;
    std::uint32_t colourBuffer_ = 0;
    std::uint32_t depthBuffer_ = 0;
    std::uint32_t resolveFramebuffer_ = 0;
    std::uint32_t texture_ = 0;
    int checkedWidth_ = 0;  // the largest sizes the driver has taken
    int checkedHeight_ = 0;
    bool failed_ = false;
};

}  // namespace Halden
