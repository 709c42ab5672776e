/*
 * Lets the scene be drawn at one size and shown at another, with smoothed edges. BindForSize makes
 * or reuses the buffers and binds them, the caller draws, and Present resolves the samples into a
 * texture and stretches it over the frame. Present relies on a BindForSize that returned true and
 * on a built blit program. After a refusal the object stays in a failed state, in which
 * BindForSize returns false at once.
 */
#include "platform/gl/GlSceneTarget.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>

#include "platform/gl/GlResources.hpp"
#include "platform/gl/GlShaderSources.hpp"

namespace Halden {

// Deletes GL objects if there are any, so the context must still be current then.
GlSceneTarget::~GlSceneTarget() {
    Release();
}

bool GlSceneTarget::Initialise(std::string& error) {
    return blitProgram_.Build("scene upscale", GlShaderSources::BLIT_VERTEX, GlShaderSources::BLIT_FRAGMENT,
                              error);
}

bool GlSceneTarget::BindForSize(int width, int height) {
    if (failed_) {
        return false;
    }
    // The usual path while the size stays the same: nothing is allocated, the framebuffer is just
    // bound.
    if (drawFramebuffer_ != 0 && width_ == width && height_ == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
        return true;
    }
    Release();
    GLint frame = 0;
    // Remembered so that a refusal can put this binding back.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // At most 4 samples, even where the driver offers 16. Colour and depth must use the same
    // number, or the framebuffer is incomplete.
    const GLsizei samples = std::min<GLint>(4, maxSamples);

    glGenRenderbuffers(1, &colourBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // Asking waits for the GPU to catch up (a stalled frame in a browser), so
    // only a size beyond every one the driver took already is asked about.
    const bool ask = width > checkedWidth_ || height > checkedHeight_;
    // Without a query the status counts as complete. Once 1280 x 720 was accepted, 960 x 540
    // passes unasked, while 960 x 800 is asked about because of its height.
    const GLenum drawStatus =
        ask ? glCheckFramebufferStatus(GL_FRAMEBUFFER) : GLenum(GL_FRAMEBUFFER_COMPLETE);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // RGBA8 like the multisampled colour buffer, since a resolving blit needs matching formats.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is a single level, and the default minifying filter expects mipmaps, which would leave
    // the texture incomplete. Clamping keeps the borders from blending with the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const GLenum resolveStatus =
        ask ? glCheckFramebufferStatus(GL_FRAMEBUFFER) : GLenum(GL_FRAMEBUFFER_COMPLETE);

    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
        // Moves the binding off the refused framebuffers before Release deletes them.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame));
        std::fprintf(
            stderr,
            "GlRenderer: the driver refused a %d x %d scene target (status 0x%x / 0x%x); the scene is "
            "drawn at full size instead\n",
            width, height, drawStatus, resolveStatus);
        Release();
        failed_ = true;
        return false;
    }
    // Recorded only on success, so the early return above cannot match a size that was refused.
    width_ = width;
    height_ = height;
    checkedWidth_ = std::max(checkedWidth_, width);
    checkedHeight_ = std::max(checkedHeight_, height);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    return true;
}

void GlSceneTarget::Present(std::uint32_t frame, int width, int height, const GlResources& resources) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // GLES3 does not scale while resolving samples, so both rectangles have the target's own size.
    // The stretching is left to the textured quad below.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    // The viewport and the disabled depth test and blending stay as set here after the call.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    blitProgram_.Use();
    glUniform1i(blitProgram_.Uniform("uScene"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    resources.BindBareQuad();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlSceneTarget::Release() {
    // The colour buffer is the first object made, so its name stands for all of them.
    if (colourBuffer_ == 0) {
        return;  // nothing made, perhaps no context either
    }
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    glDeleteRenderbuffers(1, &colourBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteTextures(1, &texture_);
    // Clearing the names makes a second call harmless and forces BindForSize to build anew. The
    // checked sizes are kept, as they describe the driver and not these objects.
    width_ = height_ = 0;
    drawFramebuffer_ = colourBuffer_ = depthBuffer_ = resolveFramebuffer_ = texture_ = 0;
}

}  // namespace Halden
