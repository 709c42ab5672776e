/*
 * Stores a material's colours, numbers and textures as lists searched by integer id. Names are
 * hashed to ids, and a process-wide table remembers which name an id came from, so that a property
 * first set by id can still be given its name. Both ways of setting end in the same
 * update-or-append step.
 */
#include "platform/render/Material.hpp"

#include <unordered_map>

namespace Halden {
namespace {

// Names of the ids handed out, so a property set by id still has its name.
std::unordered_map<int, std::string>& Names() {
    static std::unordered_map<int, std::string> names;
    return names;
}

// The view stays valid because entries are never erased and an unordered_map does not move its
// elements when it grows. An id that never went through PropertyToID gives an empty name.
std::string_view NameOf(int id) {
    auto it = Names().find(id);
    return it != Names().end() ? std::string_view(it->second) : std::string_view{};
}

template <class V>
const MaterialProperty<V>* FindIn(const std::vector<MaterialProperty<V>>& list, int id) {
    for (const auto& p : list) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace

// The id is the plain name hash, so it matches the ids of properties loaded from JSON, which are
// hashed without entering this table.
int Material::PropertyToID(std::string_view name) {
    const int id = HashName(name);
    Names().try_emplace(id, name);
    return id;
}

// An existing property keeps its name and place and only its value changes; a new one goes at the
// end.
template <class V>
void Material::Set(std::vector<MaterialProperty<V>>& list, int id, std::string_view name, const V& value) {
    for (auto& p : list) {
        if (p.id == id) {
            p.value = value;
            return;
        }
    }
    list.push_back(MaterialProperty<V>{id, std::string(name.empty() ? NameOf(id) : name), value});
}

void Material::SetColor(int id, const glm::vec4& value) {
    Set(colors_, id, {}, value);
}
void Material::SetColor(std::string_view name, const glm::vec4& value) {
    Set(colors_, PropertyToID(name), name, value);
}
glm::vec4 Material::GetColor(int id) const {
    const auto* p = FindIn(colors_, id);
    return p != nullptr ? p->value : glm::vec4(1.0f);
}
// Tells a colour set to white from one that is absent, which GetColor cannot.
bool Material::HasColor(int id) const {
    return FindIn(colors_, id) != nullptr;
}

void Material::SetFloat(int id, float value) {
    Set(floats_, id, {}, value);
}
void Material::SetFloat(std::string_view name, float value) {
    Set(floats_, PropertyToID(name), name, value);
}
float Material::GetFloat(int id) const {
    const auto* p = FindIn(floats_, id);
    return p != nullptr ? p->value : 0.0f;
}
bool Material::HasFloat(int id) const {
    return FindIn(floats_, id) != nullptr;
}

void Material::SetTexture(int id, const Texture* texture) {
    Set(textures_, id, {}, texture);
}
void Material::SetTexture(std::string_view name, const Texture* texture) {
    Set(textures_, PropertyToID(name), name, texture);
}
// A property set to null reads the same as a missing one.
const Texture* Material::GetTexture(int id) const {
    const auto* p = FindIn(textures_, id);
    return p != nullptr ? p->value : nullptr;
}

}  // namespace Halden
