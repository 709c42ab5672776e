#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/render/BlobShadowCaster.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteDisplay.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {

// The view carries the mesh's data along with the key under which the GL renderer caches its
// upload, so the mesh has to outlive the draw.
MeshView ViewOf(const Mesh& mesh) {
    MeshView view;
    // Meshes live in the library for the whole process, so the address is a stable id.
    view.id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&mesh));
    view.positions = mesh.positions;
    view.normals = mesh.normals;
    view.indices = mesh.indices;
    return view;
}

const int COLOR_ID = Material::PropertyToID("_Color");
// Materials with this shader are drawn as grass (SurfaceKind::Ground).
constexpr std::string_view GROUND_SHADER = "Ground";

// Where a ground mesh lies on the world's x and z.
glm::vec4 GroundBounds(const Mesh& mesh, const glm::mat4& model) {
    // x and y hold the minimum x and z, z and w the maximum; starting inside out makes the first
    // vertex set all four. World points (-5, 0, 2) and (3, 0, -4) give {-5, -4, 3, 2}.
    glm::vec4 bounds{1e30f, 1e30f, -1e30f, -1e30f};
    for (const glm::vec3& p : mesh.positions) {
        const glm::vec3 w = glm::vec3(model * glm::vec4(p, 1.0f));
        bounds = {std::min(bounds.x, w.x), std::min(bounds.y, w.z), std::max(bounds.z, w.x),
                  std::max(bounds.w, w.z)};
    }
    return bounds;
}

constexpr std::uint32_t NO_BATCH = ~std::uint32_t{0};

// The six planes bounding what a camera sees, facing inward; with no camera
// everything is seen.
class ViewVolume {
public:
    ViewVolume() = default;
    explicit ViewVolume(const glm::mat4& viewProjection) : bounded_(true) {
        // Rows of the clip transform, added and subtracted (column-major: m[column][row]).
        auto row = [&](int r) {
            return glm::vec4(viewProjection[0][r], viewProjection[1][r], viewProjection[2][r],
                             viewProjection[3][r]);
        };
        const glm::vec4 w = row(3);
        const glm::vec4 planes[6] = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
        for (int i = 0; i < 6; ++i) {
            const float length = glm::length(glm::vec3(planes[i]));
            planes_[i] = length > 0.0f ? planes[i] / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }

    // False only when the sphere (centre, radius) lies wholly outside.
    bool Sees(const glm::vec4& sphere) const {
        if (!bounded_) {
            return true;
        }
        const glm::vec3 centre(sphere);
        for (const glm::vec4& plane : planes_) {
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -sphere.w) {
                return false;
            }
        }
        return true;
    }

private:
    bool bounded_ = false;
    glm::vec4 planes_[6]{};
};

}  // namespace

void SceneRenderer::Collect(Scene& scene, DrawList& out) {
    RenderList* list = scene.FindService<RenderList>();
    if (list == nullptr) {
        return;
    }
    Camera* camera = list->mainCamera();
    if (camera != nullptr) {
        out.camera.view = camera->worldToCameraMatrix();
        out.camera.projection = camera->projectionMatrix();
        out.camera.clearColour = camera->backgroundColor;
        out.camera.horizon = true;
    }

    // Only what the camera can see goes into the list: a renderer whose
    // bounding sphere lies wholly outside the view is left out. Ground is
    // always kept, as the widest ground also shapes the meadow around it.
    const ViewVolume view =
        camera != nullptr ? ViewVolume(out.camera.projection * out.camera.view) : ViewVolume();

    // The meadow beyond the ground's edge continues the widest ground surface.
    float widestGround = 0.0f;

    for (MeshDrawBucket& bucket : list->meshBuckets()) {
        std::uint32_t batch = NO_BATCH;
        // Renderers of one mesh mostly share a material, so its look is read once per run.
        const Material* lastMaterial = nullptr;
        bool looked = false;
        glm::vec4 colour{1.0f};
        SurfaceKind surface = SurfaceKind::Plain;
        for (std::size_t i = 0; i < bucket.draws.size(); ++i) {
            const MeshDraw& draw = bucket.draws[i];
            if (!looked || draw.material != lastMaterial) {
                looked = true;
                lastMaterial = draw.material;
                colour = lastMaterial != nullptr ? lastMaterial->GetColor(COLOR_ID) : glm::vec4(1.0f);
                surface = lastMaterial != nullptr && lastMaterial->shader() == GROUND_SHADER
                              ? SurfaceKind::Ground
                              : SurfaceKind::Plain;
            }
            if (colour.w <= 0.0f) {
                continue;
            }
            if (draw.stale) {
                RenderList::Refresh(bucket, i);
            }
            const glm::mat4& model = bucket.models[i];
            if (surface == SurfaceKind::Ground) {
                const float area = glm::length(glm::vec3(model[0])) * glm::length(glm::vec3(model[2]));
                if (area > widestGround) {
                    widestGround = area;
                    out.camera.groundColour = glm::vec3(colour);
                    out.camera.groundBounds = GroundBounds(*bucket.mesh, model);
                }
            } else if (!view.Sees(draw.bounds)) {
                continue;
            }
            if (batch == NO_BATCH) {
                batch = out.BatchFor(ViewOf(*bucket.mesh));
            }
            out.AddMesh(batch, model, colour, surface);
        }
    }

    if (auto* shadows = scene.FindService<BlobShadowCasterList>()) {
        for (std::size_t i = 0; i < shadows->shadows.size(); ++i) {
            BlobShadowSpot& spot = shadows->spots[i];
            if (spot.stale) {
                shadows->Refresh(i);
            }
            if (!view.Sees({spot.ground.x, 0.0f, spot.ground.y, spot.reach})) {
                continue;
            }
            BlobShadow blob;
            blob.position = {spot.ground.x, 0.0f, spot.ground.y};
            blob.radius = spot.radius;
            blob.opacity = spot.opacity;
            out.AddShadow(blob);
        }
    }

    for (ParticleSystem* system : list->particleSystems()) {
        for (const ParticleSystem::Particle& particle : system->particles()) {
            Particle p;
            p.position = system->WorldPosition(particle);
            p.size = particle.size;
            p.colour = particle.color;
            out.AddParticle(p);
        }
    }

    for (SpriteDisplay* sprite : list->sprites()) {
        if (!sprite->sceneObject()->activeInHierarchy()) {
            continue;
        }
        const glm::mat4 m = sprite->QuadToWorld(camera);
        WorldSprite ws;
        ws.position = glm::vec3(m[3]);
        ws.size = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))};
        ws.rotation =
            glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                                     glm::normalize(glm::vec3(m[2]))));
        ws.faceCamera = sprite->facing == SpriteFacing::Camera;
        ws.colour = sprite->color();
        // The renderer loads images by file, so the sprite goes by its path,
        // not by the name it was authored with.
        out.AddSprite(ws, sprite->sprite() != nullptr ? std::string_view(sprite->sprite()->path())
                                                      : std::string_view{});
    }
}

}  // namespace Halden
