/*
 * Holds a renderer's mesh and material and, while it is listed, passes changes on to the scene's
 * RenderList. OnEnable lists it; OnDisable or the destructor takes it out. Setters called while
 * unlisted only store the value, because the list reads mesh and material when the renderer is
 * added.
 */
#include "platform/render/MeshRenderer.hpp"

#include <string>

#include "platform/base/Check.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

MeshRenderer::~MeshRenderer() {
    if (slot_.listed()) {
        slot_.list()->Remove(this, slot_);
    }
}

void MeshRenderer::SetMesh(const Mesh* mesh) {
    if (mesh_ == mesh) {
        return;
    }
    mesh_ = mesh;
    if (slot_.listed()) {
        slot_.list()->MeshChanged(this, slot_);
    }
}

void MeshRenderer::SetMesh(std::string_view name) {
    const Mesh* mesh = MeshLibrary::Instance().Find(name);
    Check(mesh != nullptr, "MeshRenderer::SetMesh: no mesh of that name in the library");
    SetMesh(mesh);
}

void MeshRenderer::SetSharedMaterial(const Material* material) {
    sharedMaterial_ = material;
    // The own copy must go before the list is told, since MaterialChanged reads renderMaterial(),
    // which prefers the copy.
    instance_.reset();
    if (slot_.listed()) {
        slot_.list()->MaterialChanged(this, slot_);
    }
}

Material& MeshRenderer::material() {
    if (!instance_) {
        if (sharedMaterial_ != nullptr) {
            instance_.emplace(*sharedMaterial_);
            instance_->SetName(sharedMaterial_->name() + " (Instance)");
        } else {
            instance_.emplace("Default (Instance)");
        }
        // The list still points at the shared material and has to switch to the new copy. Later
        // calls return the same copy, so they need no notice.
        if (slot_.listed()) {
            slot_.list()->MaterialChanged(this, slot_);
        }
    }
    return *instance_;
}

const Material* MeshRenderer::renderMaterial() const {
    return instance_ ? &*instance_ : sharedMaterial_;
}

glm::vec4 MeshRenderer::GetColor(int id) const {
    const Material* m = renderMaterial();
    // Without any material the colour reads as opaque white.
    return m != nullptr ? m->GetColor(id) : glm::vec4(1.0f);
}

float MeshRenderer::GetFloat(int id) const {
    const Material* m = renderMaterial();
    return m != nullptr ? m->GetFloat(id) : 0.0f;
}

const Texture* MeshRenderer::GetTexture(int id) const {
    const Material* m = renderMaterial();
    return m != nullptr ? m->GetTexture(id) : nullptr;
}

void MeshRenderer::OnEnable() {
    sceneObject()->scene()->Service<RenderList>().Add(this, slot_);
}

void MeshRenderer::OnDisable() {
    if (slot_.listed()) {
        slot_.list()->Remove(this, slot_);
    }
}

}  // namespace Halden
