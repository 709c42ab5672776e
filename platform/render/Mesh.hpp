#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/FieldCodecFwd.hpp"

namespace Halden {

enum class PrimitiveKind { Box, Cylinder, Cone, Sphere, Plane, Quad };

// Triangles on the CPU, ready for a backend to upload. Primitives are
// low-poly and flat-shaded: every face has its own vertices carrying the
// face's normal. Triangles wind so that cross(b - a, c - a) points out of
// the surface, along the vertex normals.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Unit sized and centred on the origin: a 1x1x1 box; cylinder, cone and
    // sphere 1 across and 1 high (the cone's tip up); a 1x1 plane on the
    // ground facing +Y; a 1x1 quad upright facing -Z, towards a camera
    // looking along +Z.
    static Mesh Primitive(PrimitiveKind kind, int segments = 12);
    static Mesh Box();
    static Mesh Cylinder(int segments = 12);
    static Mesh Cone(int segments = 12);
    static Mesh Sphere(int segments = 12, int rings = 6);
    static Mesh Plane();
    static Mesh Quad();
};

// Authored meshes are named from the mesh library ("Box", "Cylinder", ...).
template <>
struct FieldCodec<const Mesh*> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(const Mesh*& field, const nlohmann::json& value, LoadContext& ctx);
};

}  // namespace Halden
