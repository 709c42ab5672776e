/*
 * Draws a DrawList with GLES3: the 3D scene first, optionally into a smaller multisampled target
 * that is stretched over the frame, then the overlay at full size. The instanced passes pack their
 * items into scratch_ as floats and upload them to the one stream buffer, so a pass has to issue
 * its draws before the next one uploads. Meshes, textures and fonts are uploaded or loaded on
 * first use and cached by id, name or path. Initialise has to succeed before Render, and the
 * context has to be current for the destructor too.
 */
#include "platform/render/gl/GlRenderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/base/Check.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/gl/GlShaderSources.hpp"
#include "platform/render/gl/GlyphAtlas.hpp"
#include "platform/render/gl/Utf8.hpp"

namespace Halden {

namespace {

// Highest attribute location any pass uses; the rest are switched off.
constexpr GLuint MAX_LOCATION = 7;

// Points consecutive float attributes, starting at `first`, into the stream
// buffer at `byteOffset`, one element per instance. GLES3 has no base
// instance, so batches after the first are reached by offsetting here.
void PointInstances(GLuint first, std::initializer_list<GLint> components, std::size_t byteOffset) {
    // Instances are tightly packed, so the stride is the sum of the components: {4, 4, 4, 4, 4, 1}
    // is 21 floats or 84 bytes, and a batch starting at instance 3 begins at byte 252.
    GLsizei stride = 0;
    for (GLint c : components) {
        stride += c * GLsizei(sizeof(float));
    }
    std::size_t offset = byteOffset;
    GLuint location = first;
    for (GLint c : components) {
        glEnableVertexAttribArray(location);
        // The pointer records whichever buffer is bound to GL_ARRAY_BUFFER at this moment, so
        // callers bind the stream buffer first. Both it and the enable flags are stored in the
        // bound vertex array.
        glVertexAttribPointer(location, c, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        // A divisor of 1 steps the attribute once per instance instead of once per corner.
        glVertexAttribDivisor(location, 1);
        offset += std::size_t(c) * sizeof(float);
        ++location;
    }
    // The quad's vertex array is shared by passes of different layouts, so a location left on by a
    // wider one is turned off here.
    for (; location <= MAX_LOCATION; ++location) {
        glDisableVertexAttribArray(location);
    }
}

void Push(std::vector<float>& out, const glm::vec4& v) {
    out.insert(out.end(), {v.x, v.y, v.z, v.w});
}

// The grass pattern's texture: red is smooth value noise on a lattice of 16
// and of 40 cells across (patches of about 7 and 3 world units), green the
// small tufts, a sparse scatter of soft dots. Both wrap around.
constexpr int GROUND_NOISE_SIZE = 256;

std::vector<std::uint8_t> GroundNoise() {
    // A fixed seed gives the same grass in each run, as long as the order of the draws below stays
    // the same.
    std::uint32_t seed = 0x9e3779b9u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and below 1.
        return float(seed >> 8) / float(1u << 24);
    };
    const auto lattice = [&](int cells) {
        std::vector<float> values(std::size_t(cells) * std::size_t(cells));
        for (float& v : values) {
            v = next();
        }
        return values;
    };
    const std::vector<float> coarse = lattice(16);
    const std::vector<float> fine = lattice(40);
    const auto smooth = [](const std::vector<float>& values, int cells, float u, float v) {
        const float x = u * float(cells);
        const float y = v * float(cells);
        const int x0 = int(x);
        const int y0 = int(y);
        const float fx = x - float(x0);
        const float fy = y - float(y0);
        // Smoothstep weights have zero slope at 0 and 1, so cell borders don't show as creases.
        const float sx = fx * fx * (3.0f - 2.0f * fx);
        const float sy = fy * fy * (3.0f - 2.0f * fy);
        // The modulo makes the last cell blend into the first: at x = 255 the coarse coordinate is
        // 15.9375, and its right neighbour 16 wraps to 0.
        const auto at = [&](int i, int j) { return values[std::size_t((j % cells) * cells + (i % cells))]; };
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
        return top + (bottom - top) * sy;
    };
    std::vector<std::uint8_t> texels(std::size_t(GROUND_NOISE_SIZE) * GROUND_NOISE_SIZE * 2);
    for (int y = 0; y < GROUND_NOISE_SIZE; ++y) {
        for (int x = 0; x < GROUND_NOISE_SIZE; ++x) {
            const float u = float(x) / float(GROUND_NOISE_SIZE);
            const float v = float(y) / float(GROUND_NOISE_SIZE);
            // The weights add up to 1, so broad stays within 0 to 1 and fits a byte.
            const float broad = smooth(coarse, 16, u, v) * 0.65f + smooth(fine, 40, u, v) * 0.35f;
            // About 7 in 100 texels get a tuft, between 0.6 and 1, stored as 153 to 255; the
            // others are 0.
            const float tuft = next() < 0.07f ? 0.6f + 0.4f * next() : 0.0f;
            std::uint8_t* out = texels.data() + (std::size_t(y) * GROUND_NOISE_SIZE + std::size_t(x)) * 2;
            out[0] = std::uint8_t(std::lround(broad * 255.0f));
            out[1] = std::uint8_t(std::lround(tuft * 255.0f));
        }
    }
    return texels;
}

// Leaves the buffer bound, which PointInstances depends on in the passes that don't bind it again.
void Upload(GLuint buffer, const std::vector<float>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Respecifying the whole store lets the driver orphan last frame's copy.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
}

void SetVec3(int location, const glm::vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (!initialised_) {
        return;
    }
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (auto& [name, texture] : textures_) {
        // Names whose image failed to load map to the white texture, which is deleted once after
        // the loop.
        if (texture != whiteTexture_) {
            glDeleteTextures(1, &texture);
        }
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &noiseTexture_);
    ReleaseSceneTarget();
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &streamBuffer_);
}

bool GlRenderer::Initialise(std::string& error) {
    using namespace GlShaderSources;
    Check(!initialised_, "GlRenderer::Initialise called twice");
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        error = "starting the GL renderer failed: no GL context is current";
        return false;
    }
    const struct {
        GlProgram& program;
        const char* name;
        const char* vertex;
        const char* fragment;
    } programs[] = {
        {meshProgram_, "mesh", MESH_VERTEX, MESH_FRAGMENT},
        {horizonProgram_, "horizon", HORIZON_VERTEX, HORIZON_FRAGMENT},
        {shadowProgram_, "blob shadow", SHADOW_VERTEX, SHADOW_FRAGMENT},
        {particleProgram_, "particle", PARTICLE_VERTEX, PARTICLE_FRAGMENT},
        {spriteProgram_, "world sprite", SPRITE_VERTEX, SPRITE_FRAGMENT},
        {rectProgram_, "overlay rect", RECT_VERTEX, RECT_FRAGMENT},
        {textProgram_, "overlay text", TEXT_VERTEX, TEXT_FRAGMENT},
        {blitProgram_, "scene upscale", BLIT_VERTEX, BLIT_FRAGMENT},
    };
    // The programs are built in place, so a failure part-way leaves the earlier ones built;
    // initialised_ stays false and Render refuses to run.
    for (const auto& p : programs) {
        std::string why;
        if (!p.program.Build(p.name, p.vertex, p.fragment, why)) {
            error = "starting the GL renderer on '" + std::string(version) + "' failed: " + why;
            return false;
        }
    }

    // Corners in triangle strip order, (0,0), (1,0), (0,1), (1,1); the passes without a mesh of
    // their own draw these four vertices.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glGenVertexArrays(1, &quadArray_);
    glBindVertexArray(quadArray_);
    glEnableVertexAttribArray(0);
    // Attribute 0 keeps divisor 0, so it advances per vertex while the attributes PointInstances
    // adds advance per instance.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glGenBuffers(1, &streamBuffer_);

    const std::uint8_t white[] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps, which this texture doesn't have; without
    // the change it would count as incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const std::vector<std::uint8_t> noise = GroundNoise();
    glGenTextures(1, &noiseTexture_);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, GROUND_NOISE_SIZE, GROUND_NOISE_SIZE, 0, GL_RG, GL_UNSIGNED_BYTE,
                 noise.data());
    // Back to GL's default, since pixel store state outlives this upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating works without a seam because GroundNoise wraps its lattices.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // GL keeps an error until it is asked for, so one check covers the buffer and texture calls
    // above.
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        error = "starting the GL renderer failed: creating buffers and textures raised GL error " +
                std::to_string(status);
        return false;
    }
    initialised_ = true;
    return true;
}

void GlRenderer::Render(const DrawList& list, int width, int height, float sceneScale) {
    Check(initialised_, "GlRenderer::Render called before a successful Initialise");
    stats_ = {};
    // The scale is held within 0.1 to 1 and the size to at least one pixel: a width of 1280 at 0.5
    // gives 640, and a width of 3 at 0.1 gives 1 instead of 0.
    const int sceneWidth = std::max(1, int(std::lround(float(width) * std::clamp(sceneScale, 0.1f, 1.0f))));
    const int sceneHeight = std::max(1, int(std::lround(float(height) * std::clamp(sceneScale, 0.1f, 1.0f))));
    // At full scale the extra target isn't touched; if the driver refuses it, the scene goes
    // straight into the caller's framebuffer.
    const bool scaled =
        (sceneWidth < width || sceneHeight < height) && EnsureSceneTarget(sceneWidth, sceneHeight);

    GLint frame = 0;  // the caller's framebuffer: the window's, or an offscreen picture's
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_.drawFramebuffer);
        glViewport(0, 0, sceneWidth, sceneHeight);
        stats_.sceneWidth = sceneWidth;
        stats_.sceneHeight = sceneHeight;
    } else {
        glViewport(0, 0, width, height);
        stats_.sceneWidth = width;
        stats_.sceneHeight = height;
    }
    DrawScene(list);

    if (scaled) {
        // Resolve the samples, then stretch the picture over the whole frame.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolveFramebuffer);
        // GL requires a multisampled source and its destination to have matching rectangles, so
        // the blit can't also scale; the draw below does the stretching with the texture's linear
        // filter.
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame));
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        // The copy has to replace what is in the frame, so blending is off for it and put back for
        // the overlay.
        glDisable(GL_BLEND);
        blitProgram_.Use();
        glUniform1i(blitProgram_.Uniform("uScene"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, target_.texture);
        glBindVertexArray(quadArray_);
        // Earlier passes leave instance attributes switched on in this array; this draw isn't
        // instanced and needs just the corners.
        for (GLuint location = 1; location <= MAX_LOCATION; ++location) {
            glDisableVertexAttribArray(location);
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats_.drawCalls;
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    glDisable(GL_DEPTH_TEST);
    DrawOverlay(list, width, height);

    // DrawScene leaves depth writes off after its see-through passes; they are put back for the
    // caller.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderer::DrawScene(const DrawList& list) {
    const DrawCamera& camera = list.camera;
    glDepthMask(GL_TRUE);
    glClearColor(camera.clearColour.x, camera.clearColour.y, camera.clearColour.z, camera.clearColour.w);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProjection = camera.projection * camera.view;
    // The inverse view maps camera space to world space, so its last column is the camera's
    // position.
    const glm::vec3 eye = glm::vec3(glm::inverse(camera.view)[3]);

    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass as well: the horizon lies on the far plane at 1.0, the same value
    // the clear wrote.
    glDepthFunc(GL_LEQUAL);
    DrawMeshes(list, viewProjection, eye);
    if (camera.horizon) {
        DrawHorizon(list, viewProjection, eye);
    }

    // Everything after the meshes is see-through: test depth, write none.
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 drawn over 0 leaves 0.5, where the
    // colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // None of these passes writes depth, so their order decides what covers what: shadows lie
    // under sprites, and particles go over both.
    DrawShadows(list, viewProjection);
    DrawSprites(list, viewProjection, camera.view);
    DrawParticles(list, viewProjection, camera.view);
}

bool GlRenderer::EnsureSceneTarget(int width, int height) {
    // A refusal is final for this renderer, whatever size is asked for later, so the warning is
    // printed once.
    if (target_.failed) {
        return false;
    }
    // The target is kept while the size is the same; a change of window size or scale builds a new
    // one.
    if (target_.drawFramebuffer != 0 && target_.width == width && target_.height == height) {
        return true;
    }
    ReleaseSceneTarget();
    GLint frame = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Both renderbuffers take the same sample count, as completeness demands; it is 4 or whatever
    // less the driver allows.
    const GLsizei samples = std::min<GLint>(4, maxSamples);

    glGenRenderbuffers(1, &target_.colourBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.colourBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &target_.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depthBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target_.drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.drawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.colourBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depthBuffer);
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    // A shader can't sample the multisampled renderbuffers, so their resolved picture goes into
    // this texture.
    glGenTextures(1, &target_.texture);
    glBindTexture(GL_TEXTURE_2D, target_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target_.resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.texture, 0);
    const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Building the target changed the binding, and Render asks for the caller's framebuffer only
    // after this returns.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame));

    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(
            stderr,
            "GlRenderer: the driver refused a %d x %d scene target (status 0x%x / 0x%x); the scene is "
            "drawn at full size instead\n",
            width, height, drawStatus, resolveStatus);
        ReleaseSceneTarget();
        target_.failed = true;
        return false;
    }
    target_.width = width;
    target_.height = height;
    return true;
}

// Works on a target that was never built or only partly, since GL ignores deletes of name 0.
void GlRenderer::ReleaseSceneTarget() {
    glDeleteFramebuffers(1, &target_.drawFramebuffer);
    glDeleteFramebuffers(1, &target_.resolveFramebuffer);
    glDeleteRenderbuffers(1, &target_.colourBuffer);
    glDeleteRenderbuffers(1, &target_.depthBuffer);
    glDeleteTextures(1, &target_.texture);
    // The refusal flag is carried across the reset, as it describes the driver and not the objects
    // just deleted.
    const bool failed = target_.failed;
    target_ = {};
    target_.failed = failed;
}

// The cache goes by id alone: changed vertices under the same id aren't uploaded until ForgetMesh
// drops the entry. normals is read at each position's index, so it needs at least as many entries.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const MeshView& mesh) {
    if (auto found = meshes_.find(mesh.id); found != meshes_.end()) {
        return found->second;
    }
    // An index past the end would read outside the buffer on the GPU.
    for (std::uint32_t index : mesh.indices) {
        Check(index < mesh.positions.size(), "mesh index points past its last vertex");
    }
    // Interleaved position and normal: one buffer, one fetch stream.
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 6);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    GpuMesh gpu;
    gpu.indexCount = GLsizei(mesh.indices.size());
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &gpu.indexBuffer);
    // The index buffer binding is stored in the vertex array, so the array has to be bound here
    // and unbound only afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size_bytes()), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return meshes_.emplace(mesh.id, gpu).first->second;
}

// The GL objects are deleted before the entry goes, since the entry is the record of their names.
// An unknown id does nothing, and a mesh drawn again afterwards is uploaded afresh.
void GlRenderer::ForgetMesh(std::uint64_t id) {
    auto found = meshes_.find(id);
    if (found == meshes_.end()) {
        return;
    }
    glDeleteVertexArrays(1, &found->second.vertexArray);
    glDeleteBuffers(1, &found->second.vertexBuffer);
    glDeleteBuffers(1, &found->second.indexBuffer);
    meshes_.erase(found);
}

namespace {

// The haze the distance fades into: the sky's colour, paled.
glm::vec3 HazeOf(const DrawCamera& camera) {
    // Each channel moves 35 percent of the way to white, so 0.2 becomes 0.48.
    return glm::mix(glm::vec3(camera.clearColour), glm::vec3(1.0f), 0.35f);
}

}  // namespace

void GlRenderer::DrawHorizon(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye) {
    const DrawCamera& camera = list.camera;
    const glm::mat4 inverse = glm::inverse(viewProjection);
    // The ground lit as the mesh shader lights a face looking up.
    const glm::vec3 toSun = -glm::normalize(camera.sunDirection);
    // The light wraps a little past the horizon: toSun.y of 1 gives 1, 0 gives 0.2, and -0.25 or
    // less gives 0.
    const float diffuse = glm::clamp((toSun.y + 0.25f) / 1.25f, 0.0f, 1.0f);
    const glm::vec3 ground = camera.groundColour * (camera.ambientSky + camera.sunColour * diffuse);
    // On the far plane, so the depth test keeps it to what the meshes left.
    glDepthMask(GL_FALSE);
    horizonProgram_.Use();
    glUniformMatrix4fv(horizonProgram_.Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    SetVec3(horizonProgram_.Uniform("uCameraPosition"), eye);
    SetVec3(horizonProgram_.Uniform("uSky"), glm::vec3(camera.clearColour));
    SetVec3(horizonProgram_.Uniform("uHaze"), HazeOf(camera));
    SetVec3(horizonProgram_.Uniform("uGround"), ground);
    SetVec3(horizonProgram_.Uniform("uRimLight"), camera.rim * camera.ambientSky);
    glUniform2f(horizonProgram_.Uniform("uFog"), camera.fogStart, camera.fogEnd);
    glBindVertexArray(quadArray_);
    for (GLuint location = 1; location <= MAX_LOCATION; ++location) {
        glDisableVertexAttribArray(location);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawMeshes(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye) {
    if (list.meshInstances.empty()) {
        return;
    }
    constexpr std::size_t FLOATS = 21;  // model matrix, colour and surface kind
    // Counting sort by batch, so each batch's instances sit together.
    batchStarts_.assign(list.meshBatches.size() + 1, 0);
    for (const MeshInstance& instance : list.meshInstances) {
        ++batchStarts_[instance.batch + 1];
    }
    for (std::size_t b = 1; b < batchStarts_.size(); ++b) {
        batchStarts_[b] += batchStarts_[b - 1];
    }
    scratch_.resize(list.meshInstances.size() * FLOATS);
    for (const MeshInstance& instance : list.meshInstances) {
        // The start doubles as a write cursor, so instances of one batch keep their order from the
        // list.
        float* out = scratch_.data() + std::size_t(batchStarts_[instance.batch]++) * FLOATS;
        const float* model = &instance.model[0][0];
        std::copy(model, model + 16, out);
        out[16] = instance.colour.x;
        out[17] = instance.colour.y;
        out[18] = instance.colour.z;
        out[19] = instance.colour.w;
        // The surface kind travels as a float because the instance layout is all floats.
        out[20] = float(instance.surface);
    }
    Upload(streamBuffer_, scratch_);

    const DrawCamera& camera = list.camera;
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    // sunDirection is the way the light travels, so it is negated; a zero vector can't be
    // normalised.
    SetVec3(meshProgram_.Uniform("uToSun"), -glm::normalize(camera.sunDirection));
    SetVec3(meshProgram_.Uniform("uSunColour"), camera.sunColour);
    SetVec3(meshProgram_.Uniform("uAmbientSky"), camera.ambientSky);
    SetVec3(meshProgram_.Uniform("uAmbientGround"), camera.ambientGround);
    SetVec3(meshProgram_.Uniform("uCameraPosition"), eye);
    glUniform1f(meshProgram_.Uniform("uRim"), camera.rim);
    SetVec3(meshProgram_.Uniform("uHaze"), HazeOf(camera));
    SetVec3(meshProgram_.Uniform("uFog"), {camera.fogStart, camera.fogEnd, camera.horizon ? 1.0f : 0.0f});
    glUniform1i(meshProgram_.Uniform("uNoise"), 1);
    glUniform4fv(meshProgram_.Uniform("uGroundBounds"), 1, &camera.groundBounds[0]);
    // The noise sits on unit 1, leaving unit 0, which is made active again, for the textures of
    // later passes.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glActiveTexture(GL_TEXTURE0);

    // After the scatter each start has moved to the next batch's start.
    std::uint32_t first = 0;
    for (std::size_t b = 0; b < list.meshBatches.size(); ++b) {
        const MeshBatch& batch = list.meshBatches[b];
        const std::uint32_t count = batchStarts_[b] - first;
        if (count > 0 && !batch.mesh.indices.empty()) {
            // MeshFor may upload a new mesh, which changes both the bound array and the bound
            // buffer, so both are set after it.
            const GpuMesh& gpu = MeshFor(batch.mesh);
            glBindVertexArray(gpu.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
            PointInstances(2, {4, 4, 4, 4, 4, 1}, std::size_t(first) * FLOATS * sizeof(float));
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
            ++stats_.drawCalls;
            stats_.meshInstances += count;
            stats_.triangles += std::uint32_t(gpu.indexCount / 3) * count;
        }
        // Runs for skipped batches too, so the next batch's count isn't too large.
        first = batchStarts_[b];
    }
}

void GlRenderer::DrawShadows(const DrawList& list, const glm::mat4& viewProjection) {
    if (list.shadows.empty()) {
        return;
    }
    scratch_.clear();
    for (const BlobShadow& s : list.shadows) {
        // Five floats per shadow, matching the {4, 1} layout below.
        scratch_.insert(scratch_.end(), {s.position.x, s.position.y, s.position.z, s.radius, s.opacity});
    }
    Upload(streamBuffer_, scratch_);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glBindVertexArray(quadArray_);
    PointInstances(1, {4, 1}, 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.shadows.size()));
    ++stats_.drawCalls;
}

void GlRenderer::DrawParticles(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view) {
    if (list.particles.empty()) {
        return;
    }
    scratch_.clear();
    for (const Particle& p : list.particles) {
        Push(scratch_, glm::vec4(p.position, p.size));
        Push(scratch_, p.colour);
    }
    Upload(streamBuffer_, scratch_);
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    // The first row of the view's rotation is the camera's right in world space and the second its
    // up; glm indexes by column, hence view[1][0] for the second entry.
    SetVec3(particleProgram_.Uniform("uCameraRight"), glm::vec3(view[0][0], view[1][0], view[2][0]));
    SetVec3(particleProgram_.Uniform("uCameraUp"), glm::vec3(view[0][1], view[1][1], view[2][1]));
    glBindVertexArray(quadArray_);
    PointInstances(1, {4, 4}, 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.particles.size()));
    ++stats_.drawCalls;
}

void GlRenderer::DrawSprites(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view) {
    if (list.sprites.empty()) {
        return;
    }
    constexpr std::size_t FLOATS = 14;
    scratch_.clear();
    for (const WorldSprite& s : list.sprites) {
        // Position with the facing flag as w, then size, rotation and colour: 4 + 2 + 4 + 4 = 14
        // floats, which FLOATS and the PointInstances layout have to match.
        Push(scratch_, glm::vec4(s.position, s.faceCamera ? 1.0f : 0.0f));
        scratch_.insert(scratch_.end(), {s.size.x, s.size.y});
        Push(scratch_, glm::vec4(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
        Push(scratch_, s.colour);
    }
    Upload(streamBuffer_, scratch_);
    spriteProgram_.Use();
    glUniformMatrix4fv(spriteProgram_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    SetVec3(spriteProgram_.Uniform("uCameraRight"), glm::vec3(view[0][0], view[1][0], view[2][0]));
    SetVec3(spriteProgram_.Uniform("uCameraUp"), glm::vec3(view[0][1], view[1][1], view[2][1]));
    glUniform1i(spriteProgram_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadArray_);
    // Keep the caller's order for blending; batch runs that share a texture.
    std::size_t begin = 0;
    while (begin < list.sprites.size()) {
        const std::string_view name = list.Str(list.sprites[begin].texture);
        // Sprites with textures A, A, B, A take three draws, since only neighbours are joined; the
        // third sprite's data starts at byte 2 * 14 * 4 = 112.
        std::size_t end = begin + 1;
        while (end < list.sprites.size() && list.Str(list.sprites[end].texture) == name) {
            ++end;
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(name));
        glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
        PointInstances(1, {4, 2, 4, 4}, begin * FLOATS * sizeof(float));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(end - begin));
        ++stats_.drawCalls;
        begin = end;
    }
}

void GlRenderer::DrawOverlay(const DrawList& list, int width, int height) {
    if (list.overlay.empty()) {
        return;
    }
    const float screen[2] = {float(width), float(height)};
    rectProgram_.Use();
    // Uniforms stay with their program, so setting them once covers all the flushes below.
    glUniform2fv(rectProgram_.Uniform("uScreen"), 1, screen);
    glUniform1i(rectProgram_.Uniform("uTexture"), 0);
    textProgram_.Use();
    glUniform2fv(textProgram_.Uniform("uScreen"), 1, screen);
    glUniform1i(textProgram_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadArray_);

    // Items keep their order; neighbours of one kind and texture share a draw.
    scratch_.clear();
    // The starting texture 0 is no real texture, so the first item sets the state; the flush it
    // triggers finds scratch_ empty and does nothing.
    OverlayItem::Kind kind = OverlayItem::Kind::Rect;
    std::uint32_t texture = 0;
    const auto flush = [&] {
        if (scratch_.empty()) {
            return;
        }
        Upload(streamBuffer_, scratch_);
        if (kind == OverlayItem::Kind::Rect) {
            // 14 floats per rectangle and 18 per glyph, the sums of the layouts in FlushRects and
            // FlushGlyphs.
            FlushRects(0, scratch_.size() / 14, texture);
        } else {
            FlushGlyphs(0, scratch_.size() / 18, texture);
        }
        scratch_.clear();
    };
    for (const OverlayItem& item : list.overlay) {
        if (item.kind == OverlayItem::Kind::Rect) {
            const OverlayRect& r = list.rects[item.index];
            const std::uint32_t wanted = TextureFor(list.Str(r.texture));
            // A change of state has to flush first, while kind and texture still describe what is
            // in scratch_.
            if (kind != OverlayItem::Kind::Rect || wanted != texture) {
                flush();
                kind = OverlayItem::Kind::Rect;
                texture = wanted;
            }
            Push(scratch_, r.rect);
            Push(scratch_, r.colour);
            scratch_.insert(scratch_.end(), {r.cornerRadius, r.softness});
            Push(scratch_, r.uv);
        } else {
            const OverlayText& t = list.texts[item.index];
            GlyphAtlas* atlas = FontFor(list.Str(t.font));
            // A font that failed to load skips the item without ending the current run.
            if (atlas == nullptr) {
                continue;
            }
            if (kind != OverlayItem::Kind::Text || atlas->texture() != texture) {
                flush();
                kind = OverlayItem::Kind::Text;
                texture = atlas->texture();
            }
            LayoutText(list, t, *atlas);
        }
    }
    flush();
}

void GlRenderer::FlushRects(std::size_t begin, std::size_t end, std::uint32_t texture) {
    rectProgram_.Use();
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    PointInstances(1, {4, 4, 2, 4}, begin * 14 * sizeof(float));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(end - begin));
    ++stats_.drawCalls;
}

void GlRenderer::LayoutText(const DrawList& list, const OverlayText& text, GlyphAtlas& atlas) {
    const std::string_view utf8 = list.Str(text.text);
    // Glyph metrics are in bake pixels; scale turns them into screen pixels.
    const float scale = text.pixelSize / float(GlyphAtlas::BAKE_SIZE);
    // The field only reaches PADDING bake pixels out; keep a pixel for smoothing.
    const float outline = std::clamp(text.outlineWidth, 0.0f, float(GlyphAtlas::PADDING) * scale - 1.0f);
    const float pixelsPerUnit = scale / GlyphAtlas::DISTANCE_SCALE;
    float pen = text.baseline.x;
    if (text.alignX != 0.0f) {
        // alignX is the share of the width left of the baseline point: 0.5 with a width of 80 and
        // a baseline x of 200 starts the pen at 160.
        pen -= atlas.Measure(utf8, text.pixelSize) * text.alignX;
    }
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        // Next moves at forward past the character it returns, which is what ends the loop.
        const char32_t code = Utf8::Next(utf8, at);
        if (previous != 0) {
            pen += atlas.Kerning(previous, code) * scale;
        }
        previous = code;
        const GlyphAtlas::Glyph& glyph = atlas.Get(code);
        // An invisible glyph adds no quad but still moves the pen, as for a space.
        if (glyph.visible) {
            const float left = pen + glyph.offset.x * scale;
            const float top = text.baseline.y - glyph.offset.y * scale;
            const glm::vec2 size = glyph.size * scale;
            Push(scratch_, {left, top - size.y, size.x, size.y});
            Push(scratch_, glyph.uv);
            Push(scratch_, text.colour);
            Push(scratch_, text.outlineColour);
            scratch_.insert(scratch_.end(), {pixelsPerUnit, std::max(outline, 0.0f)});
            ++stats_.glyphs;
        }
        pen += glyph.advance * scale;
    }
}

void GlRenderer::FlushGlyphs(std::size_t begin, std::size_t end, std::uint32_t texture) {
    textProgram_.Use();
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    PointInstances(1, {4, 4, 4, 4, 2}, begin * 18 * sizeof(float));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(end - begin));
    ++stats_.drawCalls;
}

std::uint32_t GlRenderer::TextureFor(std::string_view name) {
    if (name.empty()) {
        return whiteTexture_;
    }
    if (auto found = textures_.find(name); found != textures_.end()) {
        return found->second;
    }
    Image image;
    std::string error;
    if (!Image::Load(std::string(name), image, error)) {
        // Remembered as white so the warning comes once, not every frame.
        std::fprintf(stderr, "GlRenderer: %s; drawing it plain\n", error.c_str());
        textures_.emplace(std::string(name), whiteTexture_);
        return whiteTexture_;
    }
    // SetTexture stores the new texture under the name, so the lookup that follows finds it.
    SetTexture(name, image);
    return textures_.find(name)->second;
}

void GlRenderer::SetTexture(std::string_view name, const Image& image) {
    Check(image.width > 0 && image.height > 0 &&
              image.rgba.size() == std::size_t(image.width) * std::size_t(image.height) * 4,
          "SetTexture needs a complete RGBA image");
    auto found = textures_.find(name);
    GLuint texture = 0;
    // The white texture stands in under names that failed to load, so uploading into it would
    // change all of those; such a name gets a texture of its own. A real one keeps its id and has
    // its picture replaced.
    if (found != textures_.end() && found->second != whiteTexture_) {
        texture = found->second;
    } else {
        glGenTextures(1, &texture);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // Made after the upload, because mipmaps are computed from the level just filled and the
    // filter below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (found != textures_.end()) {
        found->second = texture;
    } else {
        textures_.emplace(std::string(name), texture);
    }
}

GlyphAtlas* GlRenderer::FontFor(std::string_view path) {
    if (auto found = fonts_.find(path); found != fonts_.end()) {
        return found->second.get();
    }
    auto atlas = std::make_unique<GlyphAtlas>();
    std::string error;
    if (!atlas->Load(std::string(path), error)) {
        // Remembered as missing so the warning comes once, not every frame.
        std::fprintf(stderr, "GlRenderer: %s; its text is not drawn\n", error.c_str());
        // A null entry is stored, and callers have to test for it.
        atlas.reset();
    }
    return fonts_.emplace(std::string(path), std::move(atlas)).first->second.get();
}

float GlRenderer::MeasureText(std::string_view fontPath, std::string_view text, float pixelSize) {
    GlyphAtlas* atlas = FontFor(fontPath);
    // An unloadable font measures 0, in step with its text not being drawn.
    return atlas == nullptr ? 0.0f : atlas->Measure(text, pixelSize);
}

Image GlRenderer::ReadPixels(int width, int height) const {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Reads the framebuffer bound for reading, so call it after Render and while the picture is
    // still bound.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom-up; image files are top-down.
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Half the rows are enough, as each step swaps a pair: height 5 swaps 0 with 4 and 1 with 3,
    // and row 2 stays.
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
