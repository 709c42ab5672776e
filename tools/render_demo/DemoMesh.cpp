/*
 * Builds low-poly meshes in which each face owns its corners, so light breaks sharply at the
 * edges. The basic shapes are put together from AddTriangle and AddQuad, which take the normal
 * from the order of the corners; a reversed order turns the face inside out. Add then merges
 * finished shapes into larger ones and bakes the transform into the copied vertices. Ids are left
 * at their default here, for the owner to set.
 */
#include "tools/render_demo/DemoMesh.hpp"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Halden::Demo {

void DemoMesh::Add(const DemoMesh& other, const glm::mat4& transform) {
    // Taken before anything is appended: the other mesh counts its indices from 0, so behind 24
    // existing vertices its index 2 becomes 26.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling. It
    // needs an invertible transform, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
    }
    for (std::uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
}

// The corners must not lie on one line, or the cross product has no length to normalise.
void DemoMesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (const glm::vec3& p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// The normal comes from a, b and c, so d must lie in their plane. The quad is split along a-c:
// with base 24 the indices are 24, 25, 26 and 24, 26, 27.
void DemoMesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        positions.push_back(p);
        normals.push_back(n);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Six faces of four corners give 24 vertices, not 8, because each corner needs three different
// normals.
DemoMesh DemoMesh::Box() {
    DemoMesh m;
    const float h = 0.5f;
    // Each face wound so that cross(b - a, c - a) points outwards.
    m.AddQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -Z
    m.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +Z
    m.AddQuad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -X
    m.AddQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +X
    m.AddQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +Y
    m.AddQuad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -Y
    return m;
}

// Each side adds one wall quad and a triangle for each cap. The caps run round the rim in opposite
// directions, so that one faces up and the other down. The last side's i + 1 comes round to the
// full circle and closes the ring.
DemoMesh DemoMesh::Cylinder(int sides) {
    DemoMesh m;
    const auto at = [sides](int i, float y) {
        const float a = glm::two_pi<float>() * float(i) / float(sides);
        return glm::vec3(0.5f * std::cos(a), y, 0.5f * std::sin(a));
    };
    for (int i = 0; i < sides; ++i) {
        m.AddQuad(at(i, -0.5f), at(i, 0.5f), at(i + 1, 0.5f), at(i + 1, -0.5f));
        m.AddTriangle({0, 0.5f, 0}, at(i + 1, 0.5f), at(i, 0.5f));
        m.AddTriangle({0, -0.5f, 0}, at(i, -0.5f), at(i + 1, -0.5f));
    }
    return m;
}

DemoMesh DemoMesh::Cone(int sides) {
    DemoMesh m;
    const auto at = [sides](int i) {
        const float a = glm::two_pi<float>() * float(i) / float(sides);
        return glm::vec3(0.5f * std::cos(a), 0.0f, 0.5f * std::sin(a));
    };
    for (int i = 0; i < sides; ++i) {
        m.AddTriangle(at(i), {0, 1, 0}, at(i + 1));
        m.AddTriangle({0, 0, 0}, at(i), at(i + 1));
    }
    return m;
}

DemoMesh DemoMesh::Ball() {
    DemoMesh m;
    // The golden ratio, about 1.618, makes all the edges of the 12 corners below equally long.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::array<glm::vec3, 12> v = {glm::vec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                   {0, -1, t},          {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                   {t, 0, -1},          {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& p : v) {
        p = glm::normalize(p) * 0.5f;
    }
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces) {
        glm::vec3 a = v[std::size_t(f[0])], b = v[std::size_t(f[1])], c = v[std::size_t(f[2])];
        // Flip any face whose winding points inwards.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) {
            // The ball is centred on the origin, so a + b + c points outwards. Swapping two
            // corners reverses the normal that AddTriangle will derive.
            std::swap(b, c);
        }
        m.AddTriangle(a, b, c);
    }
    return m;
}

}  // namespace Halden::Demo
