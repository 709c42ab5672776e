#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList.hpp"

namespace Halden::Demo {

// Low-poly geometry with a normal per face, built from a few primitives.
struct DemoMesh {
    std::uint64_t id = 0;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;

    MeshView View() const { return {id, positions, normals, indices}; }

    // Appends another mesh moved by `transform`.
    void Add(const DemoMesh& other, const glm::mat4& transform);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);

    // Unit-sized, centred on the origin.
    static DemoMesh Box();
    static DemoMesh Cylinder(int sides);  // along Y, radius 0.5
    static DemoMesh Cone(int sides);      // base at y = 0, tip at y = 1, radius 0.5
    static DemoMesh Ball();               // icosahedron, radius 0.5
};

}  // namespace Halden::Demo
