#include "platform/render/MeshLibrary.hpp"

#include "platform/base/Check.hpp"
#include "platform/render/Mesh.hpp"

namespace Halden {

MeshLibrary& MeshLibrary::Instance() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary() {
    for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Cylinder, PrimitiveKind::Cone,
                               PrimitiveKind::Sphere, PrimitiveKind::Plane, PrimitiveKind::Quad}) {
        // Spheres are the crops' heads, kernels and pumpkins, hundreds in a
        // field and a few pixels each: 48 faces look the same there as 120,
        // at under half the vertices a phone's GPU has to transform.
        meshes_.push_back(std::make_unique<Mesh>(kind == PrimitiveKind::Sphere ? Mesh::Sphere(8, 4)
                                                                               : Mesh::Primitive(kind)));
    }
}

const Mesh* MeshLibrary::Find(std::string_view name) const {
    for (const auto& mesh : meshes_) {
        if (mesh->name == name) {
            return mesh.get();
        }
    }
    return nullptr;
}

const Mesh& MeshLibrary::Register(Mesh mesh) {
    Check(!mesh.name.empty(), "MeshLibrary::Register: a mesh needs a name");
    Check(Find(mesh.name) == nullptr, "MeshLibrary::Register: a mesh of this name is already registered");
    // Each mesh has its own heap allocation, so pointers and references handed out earlier stay
    // valid when the vector grows.
    meshes_.push_back(std::make_unique<Mesh>(std::move(mesh)));
    return *meshes_.back();
}

std::string MeshLibrary::Names() const {
    std::string out;
    for (const auto& mesh : meshes_) {
        out += out.empty() ? "" : ", ";
        out += mesh->name;
    }
    return out;
}

}  // namespace Halden
