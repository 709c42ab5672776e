#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Halden {

// Text stored in the draw list's own buffer; resolve with DrawList::Str.
struct StringRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    bool Empty() const { return length == 0; }
};

// Geometry borrowed from its owner for the duration of one Render call. The
// renderer uploads it once per id, so an id must never name other contents.
struct MeshView {
    std::uint64_t id = 0;
    std::span<const glm::vec3> positions;
    std::span<const glm::vec3> normals;      // one per position
    std::span<const std::uint32_t> indices;  // triangle list
};

struct DrawCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColour{0.55f, 0.80f, 0.95f, 1.0f};
    glm::vec3 sunDirection{-0.4f, -1.0f, 0.5f};  // the way the light travels
    // Sun and sky together light a face looking up at about its own colour
    // (x1.04), so authored colours read as authored and none glares.
    glm::vec3 sunColour{0.74f, 0.70f, 0.62f};
    glm::vec3 ambientSky{0.40f, 0.43f, 0.50f};     // light on faces pointing up
    glm::vec3 ambientGround{0.30f, 0.28f, 0.23f};  // bounce light on faces pointing down
    float rim = 0.20f;                             // soft edge glow that keeps dark sides friendly

    // The world around the scene: with a horizon, whatever the meshes leave
    // uncovered shows a sky over an endless meadow of groundColour instead of
    // the clear colour (the sky's colour at its top), and everything fades
    // into the haze of the horizon between fogStart and fogEnd.
    bool horizon = false;
    glm::vec3 groundColour{0.549f, 0.812f, 0.353f};
    // The widest ground's world extent (min x, min z, max x, max z): its
    // pattern settles to the plain colour towards its edge, where it meets
    // the meadow.
    glm::vec4 groundBounds{-1e6f, -1e6f, 1e6f, 1e6f};
    float fogStart = 45.0f;
    float fogEnd = 180.0f;
};

// How a mesh's surface is drawn beyond its colour.
enum class SurfaceKind : std::uint8_t {
    Plain,
    Ground,  // grass: broad patches of tone, mown stripes and tufts, fixed to the world
};

// All instances of one mesh, drawn together.
struct MeshBatch {
    MeshView mesh;
    std::uint32_t instanceCount = 0;
};

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
    std::uint32_t batch = 0;
    SurfaceKind surface = SurfaceKind::Plain;
};

struct BlobShadow {
    glm::vec3 position{0.0f};  // on the ground
    float radius = 1.0f;
    float opacity = 0.35f;
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.2f;  // world units, full width
    glm::vec4 colour{1.0f};
};

struct WorldSprite {
    glm::vec3 position{0.0f};  // centre
    glm::vec2 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // of the quad's XY plane, when not facing the camera
    bool faceCamera = true;
    glm::vec4 colour{1.0f};
    StringRef texture;  // empty: plain colour
};

// Screen overlay, in pixels with the origin at the bottom-left.
struct OverlayRect {
    glm::vec4 rect{0.0f};  // x, y, width, height
    glm::vec4 colour{1.0f};
    float cornerRadius = 0.0f;
    float softness = 1.0f;                 // edge blur in pixels; large values make soft drop shadows
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 of the texture, v0 at the top
    StringRef texture;                     // empty: plain colour
};

struct OverlayText {
    glm::vec2 baseline{0.0f};  // pen position of the first glyph
    float pixelSize = 32.0f;   // ascender to descender height
    float alignX = 0.0f;       // 0 starts at the pen, 0.5 centres on it, 1 ends on it
    glm::vec4 colour{1.0f};
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // pixels
    StringRef text;             // utf-8
    StringRef font;             // TTF file path
};

struct OverlayItem {
    enum class Kind : std::uint8_t { Rect, Text };
    Kind kind = Kind::Rect;
    std::uint32_t index = 0;  // into rects or texts
};

// One frame's worth of drawing, independent of any graphics API. Refilled
// every frame; Clear keeps the storage so a steady frame allocates nothing.
class DrawList {
public:
    DrawCamera camera;

    std::vector<MeshBatch> meshBatches;
    std::vector<MeshInstance> meshInstances;
    std::vector<BlobShadow> shadows;
    std::vector<Particle> particles;
    std::vector<WorldSprite> sprites;
    std::vector<OverlayRect> rects;
    std::vector<OverlayText> texts;
    std::vector<OverlayItem> overlay;  // draw order of rects and texts

    void Clear();

    // Finds the batch drawing this mesh, adding one the first time it is seen.
    std::uint32_t BatchFor(const MeshView& mesh);
    void AddMesh(std::uint32_t batch, const glm::mat4& model, const glm::vec4& colour,
                 SurfaceKind surface = SurfaceKind::Plain);
    void AddMesh(const MeshView& mesh, const glm::mat4& model, const glm::vec4& colour,
                 SurfaceKind surface = SurfaceKind::Plain);

    void AddShadow(const BlobShadow& shadow) { shadows.push_back(shadow); }
    void AddParticle(const Particle& particle) { particles.push_back(particle); }
    void AddSprite(const WorldSprite& sprite, std::string_view texture = {});

    void AddRect(const OverlayRect& rect, std::string_view texture = {});
    void AddText(const OverlayText& style, std::string_view text, std::string_view font);

    StringRef Store(std::string_view text);
    std::string_view Str(StringRef ref) const;

private:
    std::string strings_;
    std::uint32_t lastBatch_ = 0;
};

}  // namespace Halden
