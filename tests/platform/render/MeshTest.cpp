/*
 * Checks the geometry of the library's primitive meshes. One parameterised test fetches each shape
 * by name and walks its triangles, comparing indices, winding, normals and bounds with one
 * another. A separate test pins the direction in which the open shapes face and the exact size and
 * counts of the box.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.hpp"
#include "platform/render/MeshLibrary.hpp"

using namespace Halden;

namespace {

struct PrimitiveCase {
    PrimitiveKind kind;
    const char* name;
    bool closed;  // encloses the origin, so every face must point away from it
    // Lets the test framework print a case by its name when it fails.
    friend std::ostream& operator<<(std::ostream& out, const PrimitiveCase& c) { return out << c.name; }
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, TrianglesNormalsAndIndicesAgree) {
    const PrimitiveCase& c = GetParam();
    const Mesh* mesh = MeshLibrary::Instance().Find(c.name);
    // The fatal checks stop the test here, because the lines below dereference the mesh and index
    // its arrays.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, c.name);
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());

    for (std::size_t t = 0; t < mesh->triangleCount(); ++t) {
        SCOPED_TRACE(t);
        const std::uint32_t i0 = mesh->indices[3 * t];
        const std::uint32_t i1 = mesh->indices[3 * t + 1];
        const std::uint32_t i2 = mesh->indices[3 * t + 2];
        // The indices are checked before they are used to read positions and normals.
        ASSERT_LT(std::max({i0, i1, i2}), mesh->positions.size());
        const glm::vec3 a = mesh->positions[i0];
        const glm::vec3 b = mesh->positions[i1];
        const glm::vec3 cc = mesh->positions[i2];
        // The order of the corners decides which way this points, so comparing it with the stored
        // normals checks the winding too.
        const glm::vec3 cross = glm::cross(b - a, cc - a);
        // A triangle without area has no direction, and normalising its zero vector would give no
        // usable number.
        ASSERT_GT(glm::length(cross), 1e-6f) << "degenerate triangle";
        const glm::vec3 faceNormal = glm::normalize(cross);
        // Flat shading: all three corners carry the face's own normal.
        for (std::uint32_t i : {i0, i1, i2}) {
            EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
            // 0.999 allows about 2.5 degrees between the stored normal and the computed one.
            EXPECT_GT(glm::dot(mesh->normals[i], faceNormal), 0.999f);
        }
        if (c.closed) {
            // Around the origin, a face's centre also gives the direction outward, so an outward
            // normal has a positive dot product with it.
            EXPECT_GT(glm::dot(faceNormal, (a + b + cc) / 3.0f), 0.0f) << "face points inward";
        }
    }
    // Unit sized around the origin.
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(mesh->boundsMin(), glm::vec3(-0.5f - 1e-5f))));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(mesh->boundsMax(), glm::vec3(0.5f + 1e-5f))));
}

INSTANTIATE_TEST_SUITE_P(Library, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveCase{PrimitiveKind::Box, "Box", true},
                                           PrimitiveCase{PrimitiveKind::Cylinder, "Cylinder", true},
                                           PrimitiveCase{PrimitiveKind::Cone, "Cone", true},
                                           PrimitiveCase{PrimitiveKind::Sphere, "Sphere", true},
                                           PrimitiveCase{PrimitiveKind::Plane, "Plane", false},
                                           PrimitiveCase{PrimitiveKind::Quad, "Quad", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PrimitiveMesh, OpenShapesFaceTheirDocumentedWay) {
    // The plane faces up along +Y and the quad along -Z.
    EXPECT_EQ(MeshLibrary::Instance().Find("Plane")->normals[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(MeshLibrary::Instance().Find("Quad")->normals[0], glm::vec3(0, 0, -1));
    const Mesh box = Mesh::Box();
    // Six faces of two triangles make 12, and six faces of four corners make 24. Corners are not
    // shared, since each face needs its own normal.
    EXPECT_EQ(box.triangleCount(), 12u);
    EXPECT_EQ(box.positions.size(), 24u);  // own corners per face
    EXPECT_EQ(box.boundsMin(), glm::vec3(-0.5f));
    EXPECT_EQ(box.boundsMax(), glm::vec3(0.5f));
}

}  // namespace
