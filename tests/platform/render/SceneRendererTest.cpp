// The draw-list collect keeps world matrices between frames and leaves out
// what the camera cannot see; these pin that what it hands the renderer is
// still what the scene holds now.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/render/BlobShadowCaster.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

// A scene with one red box under a parent, and no camera unless a test adds one. The scene is
// declared first because the initialiser of parent already creates an object in it.
struct CollectFixture : ::testing::Test {
    Scene scene;
    Material red{"Red"};
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* box = nullptr;
    MeshRenderer* renderer = nullptr;
    DrawList list;

    void SetUp() override {
        red.SetColor("_Color", {1, 0, 0, 1});
        box = scene.CreateObject("box");
        box->transform().SetParent(&parent->transform());
        renderer = box->AddComponent<MeshRenderer>();
        renderer->SetMesh("Box");
        renderer->SetSharedMaterial(&red);
    }
    // The list is cleared first, so what a test finds in it was put there by this one call, even
    // though the same DrawList serves the whole test.
    void Collect() {
        list.Clear();
        SceneRenderer::Collect(scene, list);
    }
    // Finds an instance by its matrix, for lists that hold more than the box. The comparison is
    // exact, so the matrix must be the very value the transform gives, not a close one. The
    // pointer goes into the list and is good until the next Collect.
    const MeshInstance* InstanceAt(const glm::mat4& model) const {
        for (const MeshInstance& instance : list.meshInstances) {
            if (instance.model == model) {
                return &instance;
            }
        }
        return nullptr;
    }
};

TEST_F(CollectFixture, AMoveAfterACollectShowsInTheNext) {
    SceneObject* other = scene.CreateObject("other");
    other->transform().SetPosition({0, 0, 9});
    // The cases run on the same box and build on each other: the position from the first is still
    // there when the scale is set, and so on. Each is a single kind of change that has to make a
    // kept matrix stale.
    const struct {
        const char* what;
        std::function<void()> move;
    } cases[] = {
        {"own position",
         [&] {
             box->transform().SetLocalPosition({1, 2, 3});
         }},
        {"own scale",
         [&] {
             box->transform().SetLocalScale({2, 0.5f, 2});
         }},
        {"own rotation",
         [&] {
             box->transform().SetLocalEulerAngles({0, 30, 0});
         }},
        {"parent moved",
         [&] {
             // The box itself is not touched here or in the next case; its matrix changes through
             // its parent.
             parent->transform().SetPosition({-4, 0, 1});
         }},
        {"parent scaled",
         [&] {
             parent->transform().SetLocalScale({3, 3, 3});
         }},
        {"new parent", [&] { box->transform().SetParent(&other->transform(), false); }},
        {"moved twice unread",
         [&] {
             // Nobody reads the matrix between the two writes, so the second one hits a transform
             // that is already marked as changed. The next list must show 6, not 5.
             box->transform().SetLocalPosition({5, 0, 0});
             box->transform().SetLocalPosition({6, 0, 0});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this first collect there would be no kept matrix for the move to outdate, and
        // the case would prove nothing.
        Collect();  // the matrix is now kept
        c.move();
        Collect();
        ASSERT_EQ(list.meshInstances.size(), 1u);
        EXPECT_EQ(list.meshInstances[0].model, box->transform().localToWorldMatrix());
    }
}

TEST_F(CollectFixture, MeshAndMaterialChangesOfAListedRendererShow) {
    // Lists the box with its first mesh and colour, so that the changes below happen to a renderer
    // already known to the collect.
    Collect();
    renderer->SetMesh("Sphere");
    renderer->SetColor("_Color", {0, 0, 1, 1});  // its own copy now
    Collect();
    ASSERT_EQ(list.meshBatches.size(), 1u);
    // The batch must carry the new mesh; the number of vertices serves to tell it from the box.
    EXPECT_EQ(list.meshBatches[0].mesh.positions.size(), renderer->mesh()->positions.size());
    EXPECT_EQ(list.meshInstances.at(0).colour, glm::vec4(0, 0, 1, 1));
    // Changes the colour inside the material, without any call that assigns something to the
    // renderer. The next collect has to notice it all the same.
    renderer->material().SetColor("_Color", {0, 1, 0, 1});
    Collect();
    EXPECT_EQ(list.meshInstances.at(0).colour, glm::vec4(0, 1, 0, 1));
    // Back to the shared material, whose colour is still red: the blue and the green went to the
    // renderer's own copy.
    renderer->SetSharedMaterial(&red);
    Collect();
    EXPECT_EQ(list.meshInstances.at(0).colour, glm::vec4(1, 0, 0, 1));

    // Hidden, then shown again somewhere else.
    box->SetActive(false);
    Collect();
    EXPECT_TRUE(list.meshInstances.empty());
    // Moved while hidden, when no collect lists it, so an old matrix kept from before must not
    // come back with the box.
    box->transform().SetPosition({2, 0, 2});
    box->SetActive(true);
    Collect();
    ASSERT_EQ(list.meshInstances.size(), 1u);
    EXPECT_EQ(list.meshInstances[0].model, box->transform().localToWorldMatrix());
}

// The camera stands at (0, 20, -20) and looks down at 45 degrees, straight at the origin. The box
// is moved through places inside and outside its view, while a ground plane far behind the camera
// must stay listed throughout.
TEST_F(CollectFixture, OnlyWhatTheCameraCanSeeIsListed) {
    const Halden::ScopedScreen screen;
    Screen::width = 1080;
    Screen::height = 1920;
    SceneObject* eye = scene.CreateObject("camera");
    eye->transform().SetPosition({0, 20, -20});
    eye->transform().SetEulerAngles({45, 0, 0});
    eye->AddComponent<Camera>();
    Material grass("Grass");
    grass.SetShader("Ground");
    SceneObject* far = scene.CreateObject("far ground");
    far->transform().SetPosition({0, 0, -500});  // behind the camera
    auto* ground = far->AddComponent<MeshRenderer>();
    ground->SetMesh("Plane");
    ground->SetSharedMaterial(&grass);
    // On the same object as the box, so one position decides for both the mesh and its shadow.
    auto* shadow = box->AddComponent<BlobShadowCaster>();
    shadow->radius = 0.5f;

    const struct {
        const char* where;
        glm::vec3 at;
        // Used as a uniform scale. In the fourth case the centre at x = 45 is out of view, but a
        // box scaled by 100 extends far enough to be seen, so a test of the centre alone would
        // drop it wrongly.
        float size;
        bool seen;
    } cases[] = {
        {"in the middle", {0, 0, 0}, 1.0f, true},
        {"behind the camera", {0, 0, -40}, 1.0f, false},
        {"far to the side", {200, 0, 0}, 1.0f, false},
        {"centred outside, reaching in", {45, 0, 0}, 100.0f, true},
        {"past the far plane", {0, 0, 1500}, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        box->transform().SetPosition(c.at);
        box->transform().SetLocalScale(glm::vec3(c.size));
        Collect();
        // Looked up by matrix because the ground is in the same list, so the length of the list
        // would not tell whether the box is there.
        EXPECT_EQ(InstanceAt(box->transform().localToWorldMatrix()) != nullptr, c.seen);
        EXPECT_EQ(list.shadows.size(), c.seen ? 1u : 0u);
        // Ground always: the widest one shapes the meadow around the scene.
        EXPECT_NE(InstanceAt(far->transform().localToWorldMatrix()), nullptr);
    }
}

// An effect is worth drawing in two situations: while it plays, and after that for as long as
// particles are alive. Outside of them, or when disabled, it must leave the render list.
TEST(ParticleListing, AnEffectIsListedWhileItPlaysOrHasParticlesLeft) {
    Scene scene;
    // Set up before it is added to the object, so that playOnAwake is already off when the
    // component joins the scene.
    auto made = std::make_unique<ParticleSystem>();
    made->playOnAwake = false;
    made->looping = false;
    // Four particles at once and none over time, each living exactly 0.5 s, with emission ending
    // after 0.1 s. The steps below are chosen around these two times.
    made->burstCount = 4;
    made->rateOverTime = 0.0f;
    made->startLifetime = {0.5f, 0.5f};
    made->duration = 0.1f;
    // This form of AddComponent takes over the ownership and hands back a pointer to a base type,
    // hence the cast to reach Play and Simulate.
    auto* effect = static_cast<ParticleSystem*>(scene.CreateObject("puff")->AddComponent(std::move(made)));
    RenderList& list = scene.Service<RenderList>();
    EXPECT_TRUE(list.particleSystems().empty());  // idle
    effect->Play();
    EXPECT_EQ(list.particleSystems().size(), 1u);
    // 0.2 s is past the duration of 0.1 but short of the lifetime of 0.5.
    effect->Simulate(0.2f);  // emission over, particles left
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(list.particleSystems().size(), 1u);
    // 1.2 s in all, so the last particle has outlived its 0.5 s.
    effect->Simulate(1.0f);  // all gone
    EXPECT_TRUE(list.particleSystems().empty());
    effect->Play();
    // Disabled in the middle of playing: it must go at once, not when its particles run out.
    effect->SetEnabled(false);
    EXPECT_TRUE(list.particleSystems().empty());
    effect->SetEnabled(true);
    effect->Play();
    // Listed once after being enabled and played again, not twice.
    EXPECT_EQ(list.particleSystems().size(), 1u);
}

}  // namespace
