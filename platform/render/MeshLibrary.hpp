#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Halden {

class Mesh;

// Meshes by name for the whole process: the primitives ("Box", "Cylinder",
// "Cone", "Sphere", "Plane", "Quad") and any the game registers.
class MeshLibrary {
public:
    static MeshLibrary& Instance();

    const Mesh* Find(std::string_view name) const;
    // Adds a mesh under its name; a name already taken is a programming error.
    const Mesh& Register(Mesh mesh);
    // "Box, Cylinder, ..." for messages.
    std::string Names() const;

private:
    MeshLibrary();
    std::vector<std::unique_ptr<Mesh>> meshes_;
};

}  // namespace Halden
