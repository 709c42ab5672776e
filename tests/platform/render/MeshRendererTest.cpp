/*
 * Checks how a MeshRenderer shares or copies its material, how materials and renderers load from
 * JSON, and how SceneRenderer turns a scene into a DrawList. Renderers start on a shared Material
 * and get their own at the first write. Loading goes through the TypeRegistry, with FileContext
 * finding materials by name. The last test collects a small scene and looks at the surface kinds,
 * the ground colour and bounds, and the horizon flag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/reflect/LoadError.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/TextureLibrary.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLoadContext.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;
using nlohmann::json;

namespace {

// Resolves asset names against a few materials made by the test.
class FileContext : public SceneLoadContext {
public:
    explicit FileContext(std::vector<Material*> materials = {})
        : SceneLoadContext("test.json"), materials_(std::move(materials)) {}
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    // Answers for materials alone and compares names exactly. A null result is what makes the
    // registry report an unknown asset.
    Asset* ResolveAsset(std::type_index type, std::string_view name) override {
        for (Material* m : materials_) {
            if (type == typeid(Material) && m->name() == name) {
                return m;
            }
        }
        return nullptr;
    }

private:
    // Not owned: the materials live in the test and must outlast the context.
    std::vector<Material*> materials_;
};

TEST(MeshRenderer, OwnMaterialIsCopiedOnFirstWriteAndLeavesTheSharedOneAlone) {
    Material shared("Crate");
    shared.SetColor("_Color", {1, 0, 0, 1});
    shared.SetFloat("_TransAmbient", 0.25f);
    Scene scene;
    auto* a = scene.CreateObject("a")->AddComponent<MeshRenderer>();
    auto* b = scene.CreateObject("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);
    // The id and the name reach the same property, and the checks below use both.
    const int color = Material::PropertyToID("_Color");

    EXPECT_EQ(a->GetColor(color), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(a->hasOwnMaterial());  // reading copies nothing
    EXPECT_EQ(a->renderMaterial(), &shared);

    // The first write makes the copy. From here on, changes to a must reach neither the shared
    // material nor b.
    a->SetColor(color, {0, 0, 1, 1});
    ASSERT_TRUE(a->hasOwnMaterial());
    EXPECT_EQ(a->GetColor("_Color"), glm::vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(a->GetFloat("_TransAmbient"), 0.25f);  // the copy keeps the rest
    EXPECT_EQ(a->material().name(), "Crate (Instance)");
    EXPECT_EQ(&a->material(), a->renderMaterial());
    EXPECT_EQ(shared.GetColor(color), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->GetColor(color), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->renderMaterial(), &shared);

    // A copy of a tinted renderer carries the tint in a copy of its own.
    SceneObject* copy = scene.Instantiate(*a->sceneObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    // Writing to the copied renderer and then reading a shows that the two do not share one own
    // material.
    c->SetFloat("_TransAmbient", 0.9f);
    EXPECT_EQ(c->GetColor(color), glm::vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(a->GetFloat("_TransAmbient"), 0.25f);

    // Setting a shared material drops the own copy, and the blue tint with it.
    a->SetSharedMaterial(&shared);  // back to the shared look
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->GetColor(color), glm::vec4(1, 0, 0, 1));

    // Without any material, writes still land on an own default material.
    auto* bare = scene.CreateObject("bare")->AddComponent<MeshRenderer>();
    // With no material at all, a colour reads as white.
    EXPECT_EQ(bare->GetColor(color), glm::vec4(1.0f));
    bare->SetTexture("_BaseTexture", TextureLibrary::Instance().Get("crate_side"));
    EXPECT_EQ(bare->GetTexture("_BaseTexture"), TextureLibrary::Instance().Get("crate_side"));
}

TEST(MeshRenderer, LoadsFromAuthoredFields) {
    // Has to come first: the lookups by type and the creation by name below need these
    // registrations.
    RegisterRenderTypes();
    TypeRegistry& registry = TypeRegistry::Instance();

    Material shared;
    FileContext assetCtx;
    // The material is passed as a pointer to its Asset base, just as the renderer is passed as a
    // Component further down.
    registry.ReadFields(registry.Get<Material>(), static_cast<Asset*>(&shared), R"({
        "shader": "Unlit",
        "colors": {"_Color": "#ff000080"},
        "floats": {"_TransAmbient": 0.4},
        "textures": {"_BaseTexture": "wheat_icon"}})"_json,
                        assetCtx);
    // The JSON holds no name, and FileContext finds materials by name, so this must be set before
    // the renderer's "Wheat" is resolved.
    shared.SetName("Wheat");
    EXPECT_EQ(shared.shader(), "Unlit");
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(shared.GetColor("_Color").w, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(shared.GetFloat("_TransAmbient"), 0.4f);
    ASSERT_NE(shared.GetTexture("_BaseTexture"), nullptr);
    EXPECT_EQ(shared.GetTexture("_BaseTexture")->name(), "wheat_icon");

    auto component = registry.Create<Component>("MeshRenderer");
    FileContext ctx({&shared});
    registry.ReadFields(
        registry.Get<MeshRenderer>(), component.get(),
        R"({"mesh": "Cylinder", "material": "Wheat", "castShadow": false, "enabled": false})"_json, ctx);
    // The cast holds because the component was created under the name "MeshRenderer".
    auto* renderer = static_cast<MeshRenderer*>(component.get());
    // Comparing pointers shows that the renderer uses the library's mesh and not a copy.
    EXPECT_EQ(renderer->mesh(), MeshLibrary::Instance().Find("Cylinder"));
    EXPECT_EQ(renderer->sharedMaterial(), &shared);
    EXPECT_FALSE(renderer->castShadow);
    EXPECT_FALSE(renderer->enabled());

    // Fields that cannot be resolved, with the part of the message that must appear.
    struct Fault {
        const char* fields;
        const char* message;
    };
    for (const Fault& f :
         {Fault{R"({"mesh": "Teapot"})", "no mesh named \"Teapot\" (known: Box, Cylinder"},
          Fault{R"({"material": "Gold"})", "no asset of the referenced type named \"Gold\""}}) {
        SCOPED_TRACE(f.fields);
        // A new component for each fault, so that no values from the one before remain.
        auto other = registry.Create<Component>("MeshRenderer");
        // The inner handler checks the text and throws the error on, so that EXPECT_THROW still
        // sees it. If nothing is thrown, EXPECT_THROW fails.
        EXPECT_THROW(
            {
                try {
                    registry.ReadFields(registry.Get<MeshRenderer>(), other.get(), json::parse(f.fields),
                                        ctx);
                } catch (const LoadError& e) {
                    EXPECT_NE(e.message().find(f.message), std::string::npos) << e.message();
                    throw;
                }
            },
            LoadError);
    }
    Material bad;
    // A texture name made of path steps has to end the load with an error.
    EXPECT_THROW(registry.ReadFields(registry.Get<Material>(), static_cast<Asset*>(&bad),
                                     R"({"textures": {"_BaseTexture": "../../etc/passwd"}})"_json, assetCtx),
                 LoadError);
}

}  // namespace

namespace {

TEST(SceneRenderer, GrassIsDrawnAsGroundAndTheWidestGrassColoursTheMeadowBeyond) {
    Material grass("Grass");
    grass.SetShader("Ground");
    grass.SetColor("_Color", {0.5f, 0.8f, 0.3f, 1});
    Material lawn("Lawn");
    lawn.SetShader("Ground");
    lawn.SetColor("_Color", {0.1f, 0.9f, 0.1f, 1});
    Material crate("Crate");
    crate.SetColor("_Color", {1, 0, 0, 1});
    Scene scene;
    // Adds a plane with the given material and scale, centred on the origin as no position is set.
    const auto add = [&](const char* name, Material& material, glm::vec3 scale) {
        SceneObject* object = scene.CreateObject(name);
        object->transform().SetLocalScale(scale);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh("Plane");
        renderer->SetSharedMaterial(&material);
    };
    // The small lawn comes before the wide field, so taking the first ground found would give the
    // wrong colour.
    add("lawn", lawn, {4, 1, 4});
    add("field", grass, {160, 1, 160});
    add("crate", crate, {200, 1, 200});  // wider, but no grass

    DrawList list;
    SceneRenderer::Collect(scene, list);
    // The instances are expected in the order in which the objects were created.
    ASSERT_EQ(list.meshInstances.size(), 3u);
    EXPECT_EQ(list.meshInstances[0].surface, SurfaceKind::Ground);
    EXPECT_EQ(list.meshInstances[1].surface, SurfaceKind::Ground);
    // The crate's material was given no shader, and that counts as plain.
    EXPECT_EQ(list.meshInstances[2].surface, SurfaceKind::Plain);
    EXPECT_EQ(list.camera.groundColour, glm::vec3(0.5f, 0.8f, 0.3f));
    // The field: the plane mesh's half width, scaled by 160.
    const float half = 160.0f * std::abs(MeshLibrary::Instance().Find("Plane")->positions[0].x);
    EXPECT_EQ(list.camera.groundBounds, glm::vec4(-half, -half, half, half));
    EXPECT_FALSE(list.camera.horizon);  // no camera: nothing around the scene

    scene.CreateObject("camera")->AddComponent<Camera>();
    // An empty list, so that nothing from the first pass can answer for the second.
    list = DrawList{};
    SceneRenderer::Collect(scene, list);
    EXPECT_TRUE(list.camera.horizon);
}

}  // namespace
