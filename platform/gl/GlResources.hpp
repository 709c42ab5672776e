#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Halden {

class GlyphAtlas;
struct Image;
struct MeshView;

// What the passes share on the GPU: the mesh, texture and font caches, the
// unit quad every billboard pass draws, the buffer of per-frame instance data
// and the plain white and ground-noise textures. Needs a current GL context
// for its whole life.
class GlResources {
public:
    struct Mesh {
        std::uint32_t vertexArray = 0;
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        std::int32_t indexCount = 0;
    };

    GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;
    ~GlResources();

    // On failure `error` says which step failed.
    bool Initialise(std::string& error);

    // Uploaded on first use; the id names the contents.
    const Mesh& MeshFor(const MeshView& mesh);
    void ForgetMesh(std::uint64_t id);
    // A picture file by name, loaded on first use; white for no name and for
    // a file that cannot be read (warned about once).
    std::uint32_t TextureFor(std::string_view name);
    void SetTexture(std::string_view name, const Image& image);
    // Null when the font cannot be loaded (warned about once).
    GlyphAtlas* FontFor(std::string_view path);

    std::uint32_t noiseTexture() const { return noiseTexture_; }

    // The unit quad with nothing but its corners on (location 0).
    void BindBareQuad() const;
    void BindQuad() const;
    // Replaces the per-frame instance data; the buffer stays bound.
    void Stream(const std::vector<float>& data) const;
    // Points consecutive float attributes, starting at `first`, into the
    // instance data at `byteOffset`, one element per instance, and switches
    // the locations after them off. GLES3 has no base instance, so batches
    // after the first are reached by offsetting here.
    void PointInstances(std::uint32_t first, std::initializer_list<int> components,
                        std::size_t byteOffset) const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::uint32_t cornerBuffer_ = 0;
    std::uint32_t quadArray_ = 0;
    std::uint32_t streamBuffer_ = 0;
    std::uint32_t whiteTexture_ = 0;
    std::uint32_t noiseTexture_ = 0;  // tiling smooth noise for the grass

    std::unordered_map<std::uint64_t, Mesh> meshes_;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> textures_;
    std::unordered_map<std::string, std::unique_ptr<GlyphAtlas>, StringHash, std::equal_to<>> fonts_;
    bool initialised_ = false;
};

}  // namespace Halden
