/*
 * Builds the primitive shapes as flat-shaded triangle meshes, measures mesh bounds, and reads a
 * mesh reference from JSON. Each shape function hands its faces as loops of corners to a local
 * Builder, which settles the winding, repeats the normal at each corner and cuts the loop into
 * triangles. Solids go through ClosedFace, which finds the outward side itself; the flat shapes
 * call Face and name the side they show. The JSON reader builds nothing, it looks the name up in
 * MeshLibrary.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "platform/reflect/FieldCodec.hpp"
#include "platform/render/MeshLibrary.hpp"

namespace Halden {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Newell's method: robust for any planar polygon.
glm::vec3 PolygonNormal(const std::vector<glm::vec3>& p) {
    // The sum comes out as twice the polygon's area along its normal: the loop (0,0,0), (1,0,0),
    // (1,1,0), (0,1,0) gives (0,0,2). Corners that enclose no area give a zero vector, which
    // cannot be normalized, so callers must pass real faces.
    glm::vec3 n(0.0f);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec3& a = p[i];
        const glm::vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return glm::normalize(n);
}

// Adds convex planar faces, each with its own vertices. The face is turned so
// that its normal agrees with `outward` (for closed shapes around the origin
// the face's centre will do).
class Builder {
public:
    explicit Builder(std::string name) { mesh_.name = std::move(name); }

    void Face(std::vector<glm::vec3> points, std::vector<glm::vec2> uvs, glm::vec3 outward) {
        glm::vec3 n = PolygonNormal(points);
        if (glm::dot(n, outward) < 0.0f) {
            // Reversing both lists together keeps each UV with its corner; the normal flips with
            // the winding, so triangles and normals still agree.
            std::reverse(points.begin(), points.end());
            std::reverse(uvs.begin(), uvs.end());
            n = -n;
        }
        const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            mesh_.positions.push_back(points[i]);
            mesh_.normals.push_back(n);
            mesh_.uvs.push_back(uvs[i]);
        }
        // A fan from the first corner, which is right for convex faces only. Four corners with
        // base 8 give (8, 9, 10) and (8, 10, 11).
        for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
            mesh_.indices.insert(mesh_.indices.end(), {base, base + i, base + i + 1});
        }
    }

    // Needs the origin strictly inside the shape: the face's centre, taken as a direction from the
    // origin, then leans the same way as the outward normal.
    void ClosedFace(std::vector<glm::vec3> points, std::vector<glm::vec2> uvs) {
        glm::vec3 centre(0.0f);
        for (const auto& p : points) {
            centre += p;
        }
        // The centre first: the order in which arguments are made is open,
        // and `points` may be moved from before its size is read.
        centre /= static_cast<float>(points.size());
        Face(std::move(points), std::move(uvs), centre);
    }

    Mesh Take() { return std::move(mesh_); }

private:
    Mesh mesh_;
};

glm::vec3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// Caps have a radius of 0.5, so adding 0.5 brings x and z into 0 to 1: the rim point at x 0.5, z 0
// gets (1, 0.5).
std::vector<glm::vec2> CapUvs(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec2> uvs;
    uvs.reserve(points.size());
    for (const auto& p : points) {
        uvs.emplace_back(p.x + 0.5f, p.z + 0.5f);
    }
    return uvs;
}

}  // namespace

glm::vec3 Mesh::boundsMin() const {
    glm::vec3 m(positions.empty() ? 0.0f : std::numeric_limits<float>::max());
    for (const auto& p : positions) {
        m = glm::min(m, p);
    }
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    // Starts from lowest() and not min(), which for floats is the smallest positive value and
    // would win over negative coordinates.
    glm::vec3 m(positions.empty() ? 0.0f : std::numeric_limits<float>::lowest());
    for (const auto& p : positions) {
        m = glm::max(m, p);
    }
    return m;
}

Mesh Mesh::Primitive(PrimitiveKind kind, int segments) {
    switch (kind) {
        case PrimitiveKind::Box:
            return Box();
        case PrimitiveKind::Cylinder:
            return Cylinder(segments);
        case PrimitiveKind::Cone:
            return Cone(segments);
        case PrimitiveKind::Sphere:
            // Latitude spans half the angle of longitude, so half as many rings keep the steps
            // equal: 12 segments give 6 rings of 30 degrees each.
            return Sphere(segments, std::max(2, segments / 2));
        case PrimitiveKind::Plane:
            return Plane();
        case PrimitiveKind::Quad:
            return Quad();
    }
    return Box();
}

Mesh Mesh::Box() {
    Builder b("Box");
    const std::vector<glm::vec2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each face as a loop of corners; the builder turns it outward.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            // The other two axes in cyclic order, so the corner loop faces along +axis; for the
            // side at -0.5 the builder reverses it.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            std::vector<glm::vec3> corners;
            for (auto [cu, cv] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
                glm::vec3 p(0.0f);
                p[axis] = side;
                p[u] = cu;
                p[v] = cv;
                corners.push_back(p);
            }
            b.ClosedFace(corners, uv);
        }
    }
    return b.Take();
}

Mesh Mesh::Cylinder(int segments) {
    segments = std::max(3, segments);
    Builder b("Cylinder");
    std::vector<glm::vec3> top;
    std::vector<glm::vec3> bottom;
    for (int i = 0; i < segments; ++i) {
        const float a0 = TWO_PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = TWO_PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        b.ClosedFace(
            {Ring(a0, 0.5f, -0.5f), Ring(a1, 0.5f, -0.5f), Ring(a1, 0.5f, 0.5f), Ring(a0, 0.5f, 0.5f)},
            {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
        top.push_back(Ring(a0, 0.5f, 0.5f));
        bottom.push_back(Ring(a0, 0.5f, -0.5f));
    }
    b.ClosedFace(top, CapUvs(top));
    b.ClosedFace(bottom, CapUvs(bottom));
    return b.Take();
}

Mesh Mesh::Cone(int segments) {
    segments = std::max(3, segments);
    Builder b("Cone");
    const glm::vec3 tip(0.0f, 0.5f, 0.0f);
    std::vector<glm::vec3> base;
    for (int i = 0; i < segments; ++i) {
        const float a0 = TWO_PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = TWO_PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // Each side has its own copy of the tip, with u halfway along its base edge: 1/24 for the
        // first of 12 segments.
        b.ClosedFace({Ring(a0, 0.5f, -0.5f), Ring(a1, 0.5f, -0.5f), tip},
                     {{u0, 0}, {u1, 0}, {(u0 + u1) * 0.5f, 1}});
        base.push_back(Ring(a0, 0.5f, -0.5f));
    }
    b.ClosedFace(base, CapUvs(base));
    return b.Take();
}

Mesh Mesh::Sphere(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Builder b("Sphere");
    auto point = [&](int ring, int seg) {
        const float lat = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float lon = TWO_PI * static_cast<float>(seg) / static_cast<float>(segments);
        return glm::vec3(std::sin(lat) * std::cos(lon) * 0.5f, std::cos(lat) * 0.5f,
                         std::sin(lat) * std::sin(lon) * 0.5f);
    };
    auto uv = [&](int ring, int seg) {
        return glm::vec2(static_cast<float>(seg) / static_cast<float>(segments),
                         1.0f - static_cast<float>(ring) / static_cast<float>(rings));
    };
    // At the poles a ring shrinks to one point, so those rows are triangles; a quad there would
    // repeat a corner and add a triangle without area. 8 segments and 4 rings give 16 triangles at
    // the poles and 16 quads between, 48 triangles in all.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            if (r == 0) {
                b.ClosedFace({point(0, s), point(1, s), point(1, s + 1)}, {uv(0, s), uv(1, s), uv(1, s + 1)});
            } else if (r == rings - 1) {
                b.ClosedFace({point(r, s), point(r + 1, s), point(r, s + 1)},
                             {uv(r, s), uv(r + 1, s), uv(r, s + 1)});
            } else {
                b.ClosedFace({point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1)},
                             {uv(r, s), uv(r + 1, s), uv(r + 1, s + 1), uv(r, s + 1)});
            }
        }
    }
    return b.Take();
}

Mesh Mesh::Plane() {
    Builder b("Plane");
    // Face and not ClosedFace, as the centre is the origin itself and points nowhere. As listed,
    // the loop faces -Y, so the direction given makes the builder reverse it.
    b.Face({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}},
           {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 0});
    return b.Take();
}

Mesh Mesh::Quad() {
    Builder b("Quad");
    b.Face({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
           {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0, -1});
    return b.Take();
}

void FieldCodec<const Mesh*>::Read(const Mesh*& field, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null()) {
        field = nullptr;
        return;
    }
    if (!value.is_string()) {
        ctx.FailType("a mesh name", value);
    }
    const std::string name = value.get<std::string>();
    // The library keeps ownership; the pointer stays valid as more meshes are registered, since
    // each mesh has its own allocation. The name must match exactly, case included.
    field = MeshLibrary::Instance().Find(name);
    if (field == nullptr) {
        ctx.Fail("no mesh named \"" + name + "\" (known: " + MeshLibrary::Instance().Names() + ")");
    }
}

}  // namespace Halden
