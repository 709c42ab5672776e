#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/Image.hpp"
#include "platform/render/gl/RenderStats.hpp"

namespace Halden {

class DrawList;
class GlyphAtlas;
struct MeshView;
struct OverlayText;

// Draws a DrawList with OpenGL ES 3.0 / WebGL2. Everything is created and
// destroyed on the thread whose GL context is current.
class GlRenderer {
public:
    GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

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
    void SetTexture(std::string_view name, const Image& image);
    // Drops the GPU copy of a mesh whose contents are gone.
    void ForgetMesh(std::uint64_t id);
    // Width of a line of text in pixels; 0 when the font cannot be loaded.
    float MeasureText(std::string_view fontPath, std::string_view text, float pixelSize);

private:
    struct GpuMesh {
        std::uint32_t vertexArray = 0;
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        std::int32_t indexCount = 0;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameMap = std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>>;

    const GpuMesh& MeshFor(const MeshView& mesh);
    std::uint32_t TextureFor(std::string_view name);
    GlyphAtlas* FontFor(std::string_view path);

    // The scene target, (re)made for a size; false when the driver refuses it.
    bool EnsureSceneTarget(int width, int height);
    void ReleaseSceneTarget();
    void DrawScene(const DrawList& list);
    void DrawHorizon(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawMeshes(const DrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawShadows(const DrawList& list, const glm::mat4& viewProjection);
    void DrawParticles(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view);
    void DrawSprites(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& view);
    void DrawOverlay(const DrawList& list, int width, int height);
    void FlushRects(std::size_t begin, std::size_t end, std::uint32_t texture);
    void LayoutText(const DrawList& list, const OverlayText& text, GlyphAtlas& atlas);
    void FlushGlyphs(std::size_t begin, std::size_t end, std::uint32_t texture);

    GlProgram meshProgram_;
    GlProgram horizonProgram_;
    GlProgram shadowProgram_;
    GlProgram particleProgram_;
    GlProgram spriteProgram_;
    GlProgram rectProgram_;
    GlProgram textProgram_;
    GlProgram blitProgram_;

    std::uint32_t cornerBuffer_ = 0;  // unit quad shared by every billboard pass
    std::uint32_t quadArray_ = 0;
    std::uint32_t streamBuffer_ = 0;  // per-frame instance data
    std::uint32_t whiteTexture_ = 0;
    std::uint32_t noiseTexture_ = 0;  // tiling smooth noise for the grass

    // The smaller target of a scaled scene: a multisampled colour and depth
    // pair drawn into, resolved into a texture that is stretched over the frame.
    struct SceneTarget {
        int width = 0;
        int height = 0;
        std::uint32_t drawFramebuffer = 0;
        std::uint32_t colourBuffer = 0;
        std::uint32_t depthBuffer = 0;
        std::uint32_t resolveFramebuffer = 0;
        std::uint32_t texture = 0;
        bool failed = false;  // the driver refused it once: draw at full size from then on
    };
    SceneTarget target_;

    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    NameMap textures_;
    std::unordered_map<std::string, std::unique_ptr<GlyphAtlas>, StringHash, std::equal_to<>> fonts_;

    // Reused every frame so a steady frame allocates nothing.
    std::vector<std::uint32_t> batchStarts_;
    std::vector<float> scratch_;

    RenderStats stats_;
    bool initialised_ = false;
};

}  // namespace Halden
