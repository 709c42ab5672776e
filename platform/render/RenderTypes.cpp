/*
 * Tells the type registry which members of the render types can be filled from authored data, each
 * under the name the data uses. One function hands over the enums, then the material asset, then
 * four component types, passing pointers to members so the registry can reach the fields of an
 * instance. The strings are independent of the C++ names, so a member can be renamed freely while
 * its string has to stay in step with the data.
 */
#include "platform/render/RenderTypes.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteDisplay.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Halden {

// SpriteDisplay declares this function a friend, which is what lets it take pointers to private
// members such as sprite_ and color_.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // These enums are scoped and don't convert to int by themselves, hence the casts; an
    // enumerator added later has no name here until it is listed.
    registry.RegisterEnum<SpriteFacing>("SpriteFacing", {{"Up", static_cast<int>(SpriteFacing::Up)},
                                                         {"Camera", static_cast<int>(SpriteFacing::Camera)}});
    registry.RegisterEnum<ParticleShape>("ParticleShape",
                                         {{"Cone", static_cast<int>(ParticleShape::Cone)},
                                          {"Sphere", static_cast<int>(ParticleShape::Sphere)}});
    registry.RegisterEnum<SimulationSpace>("SimulationSpace",
                                           {{"Local", static_cast<int>(SimulationSpace::Local)},
                                            {"World", static_cast<int>(SimulationSpace::World)}});

    // Material has Asset as its base, where the types below have Component.
    registry.Register<Material, Asset>("Material")
        .Field("shader", &Material::shader_)
        .Field("colors", &Material::colors_)
        .Field("floats", &Material::floats_)
        .Field("textures", &Material::textures_);

    registry.Register<MeshRenderer, Component>("MeshRenderer")
        .Field("enabled", &MeshRenderer::enabledField_)
        .Field("mesh", &MeshRenderer::mesh_)
        .Field("material", &MeshRenderer::sharedMaterial_)
        .Field("castShadow", &MeshRenderer::castShadow);

    // The sprite is a const Texture pointer, for which Texture.hpp specialises FieldCodec, so data
    // gives null or a plain texture name.
    registry.Register<SpriteDisplay, Component>("SpriteDisplay")
        .Field("enabled", &SpriteDisplay::enabledField_)
        .Field("sprite", &SpriteDisplay::sprite_)
        .Field("color", &SpriteDisplay::color_)
        .Field("size", &SpriteDisplay::size)
        .Field("facing", &SpriteDisplay::facing);

    // Neither this type nor Camera registers an "enabled" field, unlike the two components above.
    registry.Register<ParticleSystem, Component>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("shape", &ParticleSystem::shape)
        .Field("angle", &ParticleSystem::angle)
        .Field("radius", &ParticleSystem::radius)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("seed", &ParticleSystem::seed);

    registry.Register<Camera, Component>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .Field("maxHorizontalFieldOfView", &Camera::maxHorizontalFieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
}

}  // namespace Halden
