#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/EnabledField.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {

class Mesh;

// Draws a mesh of the library with a material at its object's transform.
// The authored material is shared with every renderer that names it; the
// first change through this renderer gives it its own copy, so the change
// shows on this renderer only.
class MeshRenderer : public ComponentBase<MeshRenderer, Behaviour> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
    MeshRenderer& operator=(const MeshRenderer&) = delete;
    ~MeshRenderer() override;

    const Mesh* mesh() const { return mesh_; }
    void SetMesh(const Mesh* mesh);
    // A mesh of the library by name; an unknown name is a programming error.
    void SetMesh(std::string_view name);

    const Material* sharedMaterial() const { return sharedMaterial_; }
    // Also drops this renderer's own copy.
    void SetSharedMaterial(const Material* material);
    // This renderer's own material, copied from the shared one on first use.
    Material& material();
    bool hasOwnMaterial() const { return instance_.has_value(); }
    // What to draw with: the own copy, else the shared material (may be null).
    const Material* renderMaterial() const;

    // Writes go to the own copy; reads see what is drawn.
    void SetColor(int id, const glm::vec4& value) { material().SetColor(id, value); }
    void SetColor(std::string_view name, const glm::vec4& value) { material().SetColor(name, value); }
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(std::string_view name) const { return GetColor(Material::PropertyToID(name)); }
    void SetFloat(int id, float value) { material().SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { material().SetFloat(name, value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Material::PropertyToID(name)); }
    void SetTexture(int id, const Texture* texture) { material().SetTexture(id, texture); }
    void SetTexture(std::string_view name, const Texture* texture) { material().SetTexture(name, texture); }
    const Texture* GetTexture(int id) const;
    const Texture* GetTexture(std::string_view name) const {
        return GetTexture(Material::PropertyToID(name));
    }

    bool castShadow = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderTypes();

    const Mesh* mesh_ = nullptr;
    const Material* sharedMaterial_ = nullptr;
    std::optional<Material> instance_;
    EnabledField enabledField_{this};
    RenderList::Slot slot_;
};

}  // namespace Halden
