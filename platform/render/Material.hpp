#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/Asset.hpp"
#include "platform/render/MaterialProperty.hpp"

namespace Halden {

class Texture;

// How a surface is drawn: a shader name and its named inputs (colours,
// numbers, textures). Authored materials are shared assets; a renderer that
// changes its look gets its own copy (MeshRenderer::material()).
class Material : public Asset {
public:
    Material() = default;
    explicit Material(std::string name) { SetName(std::move(name)); }

    // The id of a property name; ids are what the setters take in hot paths.
    static int PropertyToID(std::string_view name);

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // Setting a property the material lacks adds it. Reading one it lacks
    // gives white, 0 or no texture, the values a shader draws as "untouched".
    void SetColor(int id, const glm::vec4& value);
    void SetColor(std::string_view name, const glm::vec4& value);
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    bool HasColor(int id) const;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    bool HasFloat(int id) const;

    void SetTexture(int id, const Texture* texture);
    void SetTexture(std::string_view name, const Texture* texture);
    const Texture* GetTexture(int id) const;
    const Texture* GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }

    // For a backend binding the inputs by name.
    const std::vector<MaterialProperty<glm::vec4>>& colors() const { return colors_; }
    const std::vector<MaterialProperty<float>>& floats() const { return floats_; }
    const std::vector<MaterialProperty<const Texture*>>& textures() const { return textures_; }

private:
    friend void RegisterRenderTypes();
    template <class V>
    static void Set(std::vector<MaterialProperty<V>>& list, int id, std::string_view name, const V& value);

    std::string shader_ = "Lit";
    std::vector<MaterialProperty<glm::vec4>> colors_;
    std::vector<MaterialProperty<float>> floats_;
    std::vector<MaterialProperty<const Texture*>> textures_;
};

}  // namespace Halden
