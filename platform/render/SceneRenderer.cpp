/*
 * Translates the live scene into a flat draw list that a backend can draw without knowing the
 * scene's classes. Collect reads the scene's RenderList, sets up the camera first because sprites
 * may turn towards it, then appends meshes, blob shadows, particles and sprites in that order.
 * Meshes go in as views keyed by address, and the largest ground surface also decides the ground
 * colour and bounds kept with the camera.
 */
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

const int kColorId = Material::PropertyToID("_Color");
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

}  // namespace

void SceneRenderer::Collect(Scene& scene, DrawList& out) {
    RenderList* list = scene.FindService<RenderList>();
    // Returning here leaves the draw list untouched, blob shadows included.
    if (list == nullptr) {
        return;
    }
    Camera* camera = list->mainCamera();
    // Without a main camera the values already in out.camera stand, so the caller has to reset
    // them between frames.
    if (camera != nullptr) {
        out.camera.view = camera->worldToCameraMatrix();
        out.camera.projection = camera->projectionMatrix();
        out.camera.clearColour = camera->backgroundColor;
        out.camera.horizon = true;
    }

    // The meadow beyond the ground's edge continues the widest ground surface.
    float widestGround = 0.0f;

    for (MeshRenderer* renderer : list->meshRenderers()) {
        const Mesh* mesh = renderer->mesh();
        if (mesh == nullptr || !renderer->sceneObject()->activeInHierarchy()) {
            continue;
        }
        const Material* material = renderer->renderMaterial();
        const glm::vec4 colour = material != nullptr ? material->GetColor(kColorId) : glm::vec4(1.0f);
        // A fully transparent ground is skipped before it can compete for widest.
        if (colour.w <= 0.0f) {
            continue;
        }
        const SurfaceKind surface = material != nullptr && material->shader() == GROUND_SHADER
                                        ? SurfaceKind::Ground
                                        : SurfaceKind::Plain;
        const glm::mat4 model = renderer->transform()->localToWorldMatrix();
        if (surface == SurfaceKind::Ground) {
            // The lengths of the model's x and z axes are its scales, so a 10 by 20 ground (200)
            // beats a 12 by 12 one (144). The mesh's own extent doesn't enter, and on a tie the
            // first one stays.
            const float area = glm::length(glm::vec3(model[0])) * glm::length(glm::vec3(model[2]));
            if (area > widestGround) {
                widestGround = area;
                out.camera.groundColour = glm::vec3(colour);
                out.camera.groundBounds = GroundBounds(*mesh, model);
            }
        }
        out.AddMesh(ViewOf(*mesh), model, colour, surface);
    }

    if (auto* shadows = scene.FindService<BlobShadowCasterList>()) {
        for (BlobShadowCaster* shadow : shadows->shadows) {
            const Transform* t = shadow->transform();
            const glm::vec3 p = t->position();
            const glm::vec3 s = t->lossyScale();
            BlobShadow blob;
            // The blob is laid at world height 0 whatever the caster's height; a radius of 0.5
            // under scale (2, 1, 3) becomes 1.5.
            blob.position = {p.x, 0.0f, p.z};
            blob.radius = shadow->radius * std::max(s.x, s.z);
            blob.opacity = shadow->opacity;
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
        // A quaternion can only come from a pure rotation, so the scale, already taken out as the
        // column lengths, is divided away. A 2 by 1 sprite lying flat under scale 3 gives size {6,
        // 3}.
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
