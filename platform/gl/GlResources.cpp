/*
 * Owns the GL objects the passes share: a unit quad, a stream buffer, a white and a noise texture,
 * and caches of meshes, textures and fonts filled on first request. An instanced draw binds the
 * quad, calls Stream with its floats, lets PointInstances describe them and then draws. The white
 * texture serves empty names and also marks files that failed to load, so one handle can stand
 * under several names.
 */
#include "platform/gl/GlResources.hpp"

#include <GLES3/gl3.h>

#include <cstdio>

#include "platform/base/Check.hpp"
#include "platform/gl/GlyphAtlas.hpp"
#include "platform/gl/GroundNoise.hpp"
#include "platform/gl/Image.hpp"
#include "platform/render/DrawList.hpp"

namespace Halden {

namespace {

// Highest attribute location any pass uses; the rest are switched off.
constexpr GLuint MAX_LOCATION = 7;

// Leaves the struct's handles as they are, so the caller has to drop the entry afterwards.
void DeleteMesh(const GlResources::Mesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
}

}  // namespace

GlResources::GlResources() = default;

GlResources::~GlResources() {
    // Without Initialise there is nothing to delete, and no GL call is made.
    if (!initialised_) {
        return;
    }
    for (const auto& [id, mesh] : meshes_) {
        DeleteMesh(mesh);
    }
    for (auto& [name, texture] : textures_) {
        // Names whose file failed share the white texture, which is deleted once, below.
        if (texture != whiteTexture_) {
            glDeleteTextures(1, &texture);
        }
    }
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &noiseTexture_);
    glDeleteVertexArrays(1, &quadArray_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteBuffers(1, &streamBuffer_);
}

bool GlResources::Initialise(std::string& error) {
    Check(!initialised_, "GlResources::Initialise called twice");
    // Corners in triangle strip order: the first three make one triangle, the last three the other
    // half of the unit square.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glGenVertexArrays(1, &quadArray_);
    glBindVertexArray(quadArray_);
    glEnableVertexAttribArray(0);
    // The array remembers cornerBuffer_ from this call on, so binding the stream buffer later does
    // not disturb location 0. With no divisor set, it advances per vertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glGenBuffers(1, &streamBuffer_);

    const std::uint8_t white[] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps; with only one level set and that filter, the
    // texture would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const std::vector<std::uint8_t> noise = GroundNoise();
    glGenTextures(1, &noiseTexture_);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    // Texels are two bytes and rows are packed tightly, so a row need not end on a multiple of
    // four. The default of 4 is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, GROUND_NOISE_SIZE, GROUND_NOISE_SIZE, 0, GL_RG, GL_UNSIGNED_BYTE,
                 noise.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Set before the error check, so the destructor also frees the objects when this returns
    // false.
    initialised_ = true;
    // A GL error flag stays set until it is read, so one check covers all the calls above.
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        error = "creating buffers and textures raised GL error " + std::to_string(status);
        return false;
    }
    return true;
}

// Uploads on first request and afterwards finds the mesh by id alone: changed contents under the
// same id show only after ForgetMesh. There must be at least as many normals as positions, as both
// are read with one index.
const GlResources::Mesh& GlResources::MeshFor(const MeshView& mesh) {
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
    Mesh gpu;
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
    // A vertex takes 24 bytes, and its normal starts at byte 12, after the position.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &gpu.indexBuffer);
    // The element buffer binding is stored in the bound vertex array, so it has to happen before
    // the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size_bytes()), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // Keeps a later element buffer binding from replacing this mesh's own.
    glBindVertexArray(0);
    return meshes_.emplace(mesh.id, gpu).first->second;
}

// An unknown id is ignored. If the mesh is asked for again, MeshFor uploads it anew.
void GlResources::ForgetMesh(std::uint64_t id) {
    auto found = meshes_.find(id);
    if (found == meshes_.end()) {
        return;
    }
    DeleteMesh(found->second);
    meshes_.erase(found);
}

// Returns a usable texture in every case, so callers need no branch for a missing name or file.
std::uint32_t GlResources::TextureFor(std::string_view name) {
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
    SetTexture(name, image);
    return textures_.find(name)->second;
}

void GlResources::SetTexture(std::string_view name, const Image& image) {
    Check(image.width > 0 && image.height > 0 &&
              image.rgba.size() == std::size_t(image.width) * std::size_t(image.height) * 4,
          "SetTexture needs a complete RGBA image");
    auto found = textures_.find(name);
    GLuint texture = 0;
    // An existing texture is refilled under its old handle. A name standing for white needs a
    // texture of its own, or the upload would overwrite the pixel that all plain items share.
    if (found != textures_.end() && found->second != whiteTexture_) {
        texture = found->second;
    } else {
        glGenTextures(1, &texture);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // Has to follow each upload: a replaced image would otherwise keep the old one's smaller
    // levels.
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

// Gives nullptr for a font that cannot be loaded. The atlas stays owned by fonts_, so callers must
// not delete it.
GlyphAtlas* GlResources::FontFor(std::string_view path) {
    if (auto found = fonts_.find(path); found != fonts_.end()) {
        return found->second.get();
    }
    auto atlas = std::make_unique<GlyphAtlas>();
    std::string error;
    if (!atlas->Load(std::string(path), error)) {
        // Remembered as missing so the warning comes once, not every frame.
        std::fprintf(stderr, "GlRenderer: %s; its text is not drawn\n", error.c_str());
        atlas.reset();
    }
    return fonts_.emplace(std::string(path), std::move(atlas)).first->second.get();
}

// For draws that read only the corners. quadArray_ keeps the attributes the last instanced draw
// enabled, so they are switched off here.
void GlResources::BindBareQuad() const {
    glBindVertexArray(quadArray_);
    for (GLuint location = 1; location <= MAX_LOCATION; ++location) {
        glDisableVertexAttribArray(location);
    }
}

// Leaves the instance attributes as the last draw set them, so PointInstances has to follow before
// drawing.
void GlResources::BindQuad() const {
    glBindVertexArray(quadArray_);
}

void GlResources::Stream(const std::vector<float>& data) const {
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // Respecifying the whole store lets the driver orphan last frame's copy.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
}

// Describes the streamed floats as consecutive attributes from location `first` on. With first 1
// and {4, 4, 2, 4} the stride is 56 bytes, and locations 1 to 4 start at bytes 0, 16, 32 and 40.
// `byteOffset` moves the start: 112 would begin at the third such instance.
void GlResources::PointInstances(std::uint32_t first, std::initializer_list<int> components,
                                 std::size_t byteOffset) const {
    // Each pointer call below records the buffer bound at that moment, so this must come first.
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    GLsizei stride = 0;
    for (GLint c : components) {
        stride += c * GLsizei(sizeof(float));
    }
    std::size_t offset = byteOffset;
    GLuint location = first;
    for (GLint c : components) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, c, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        // A divisor of 1 advances the attribute once per instance, so the four corners of a quad
        // see the same values.
        glVertexAttribDivisor(location, 1);
        offset += std::size_t(c) * sizeof(float);
        ++location;
    }
    // Switches off what a wider layout left enabled: after glyphs on 1 to 5, a rect draw turns 5
    // off.
    for (; location <= MAX_LOCATION; ++location) {
        glDisableVertexAttribArray(location);
    }
}

}  // namespace Halden
