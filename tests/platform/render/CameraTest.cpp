/*
 * Pins the camera's mapping between world and screen, its choice of main camera, the lists of
 * active renderers and shadows, and the orientation of sprite quads. The fixture makes its own
 * scene the current one and fixes the screen at 1000 by 500 pixels; tests that need other sizes
 * write them to Screen, and the camera is expected to follow on its next call. Projection cases
 * are mostly checked both ways, from point to pixel and back along the ray through that pixel. The
 * list tests change objects through the scene and look at the lists straight afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/base/ScopedScreen.hpp"
#include "platform/base/Screen.hpp"
#include "platform/render/BlobShadowCaster.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteDisplay.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

// Gives each test a scene of its own as the current scene, and a screen twice as wide as it is
// high.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 1000;
        Screen::height = 500;
        Scene::SetCurrent(&scene);
    }
    // Runs before the scene member is destroyed, so the current-scene pointer is not left on a
    // dead scene.
    void TearDown() override { Scene::SetCurrent(nullptr); }

    Halden::ScopedScreen screen;
    Scene scene;
};

TEST_F(CameraTest, WorldToScreenOfKnownPoints) {
    SceneObject* rig = scene.CreateObject("Main Camera");
    auto* camera = rig->AddComponent<Camera>();
    // tan(45 degrees) is 1, so at distance 10 the view reaches 10 units up and, with an aspect of
    // 2, 20 units to the side. The table's points follow from that.
    camera->fieldOfView = 90.0f;  // the top edge is as far up as it is in front
    const float aspect = 2.0f;

    struct Case {
        const char* what;
        glm::vec3 cameraPosition;
        glm::vec3 cameraEuler;
        glm::vec3 world;
        glm::vec3 expected;  // pixels from the bottom-left, distance in front
    };
    const Case cases[] = {
        {"ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {500, 250, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {500, 500, 10}},
        {"right edge", {0, 0, 0}, {0, 0, 0}, {10 * aspect, 0, 10}, {1000, 250, 10}},
        {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-5 * aspect, -5, 5}, {0, 0, 5}},
        {"moved camera", {3, 4, -10}, {0, 0, 0}, {3, 4, 0}, {500, 250, 10}},
        {"turned right: +X is ahead", {0, 0, 0}, {0, 90, 0}, {7, 0, 0}, {500, 250, 7}},
        {"turned right: +Z is on the left", {0, 0, 0}, {0, 90, 0}, {7, 0, 7 * aspect}, {0, 250, 7}},
        {"looking down at the ground", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {500, 250, 10}},
        {"looking down: +Z is up the screen", {0, 10, 0}, {90, 0, 0}, {0, 0, 10}, {500, 500, 10}},
        {"behind the camera", {0, 0, 0}, {0, 0, 0}, {0, 0, -4}, {500, 250, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one rig, so both position and rotation are set again every time;
        // otherwise a case would inherit the pose of the one before.
        rig->transform().SetPosition(c.cameraPosition);
        rig->transform().SetLocalEulerAngles(c.cameraEuler);
        const glm::vec3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.expected.x, 1e-2f);
        EXPECT_NEAR(s.y, c.expected.y, 1e-2f);
        // The third component is the distance along the view direction, not a normalised depth. It
        // turns negative behind the camera, as the last case has it with -4.
        EXPECT_NEAR(s.z, c.expected.z, 1e-4f);

        // A point behind the camera has a pixel too, but the ray through it leads forward, away
        // from the point.
        if (c.expected.z > 0) {
            // The ray through that pixel passes through the point.
            const ScreenRay ray = camera->ScreenPointToRay({s.x, s.y});
            const glm::vec3 toPoint = c.world - ray.origin;
            // Two unit vectors have a dot product of 1 when they point the same way. The length of
            // toPoint does not matter, so the test holds for points at differing distances.
            EXPECT_NEAR(glm::dot(glm::normalize(toPoint), ray.direction), 1.0f, 1e-5f);
        }
    }
}

// The authored angle is vertical, and the limits apply to the horizontal angle that results from
// it on the current screen. When a limit is hit, the vertical angle is what gives way.
TEST_F(CameraTest, HorizontalLimitsHoldTheViewInRangeOnEveryScreen) {
    SceneObject* rig = scene.CreateObject("Main Camera");
    auto* camera = rig->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->minHorizontalFieldOfView = 30.0f;
    camera->maxHorizontalFieldOfView = 60.0f;
    // Works the horizontal angle out from the vertical one: the tangent of the half angle scales
    // with the aspect. At 390 by 844, 40 degrees vertical would give about 19 degrees across,
    // under the limit of 30; at 1280 by 800 it would give about 60.4, just over the limit of 60.
    const auto horizontal = [&] {
        const float a = float(Screen::width) / float(Screen::height);
        return glm::degrees(2.0f *
                            std::atan(std::tan(glm::radians(camera->verticalFieldOfView()) * 0.5f) * a));
    };
    const struct {
        const char* what;
        int width, height;
        float vertical;    // 0: held by a horizontal limit instead
        float horizontal;  // 0: free
    } cases[] = {
        {"a tall phone sees the narrowest allowed view", 390, 844, 0, 30},
        {"a squarer screen keeps the authored view", 1000, 1000, 40, 0},
        {"a wide window stops at the widest", 1280, 800, 0, 60},
        {"a phone on its side too", 844, 390, 0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::width = c.width;
        Screen::height = c.height;
        // In the square case 40 degrees up is also 40 across, inside 30 to 60, so the authored
        // value comes back unchanged.
        if (c.vertical > 0) {
            EXPECT_FLOAT_EQ(camera->verticalFieldOfView(), c.vertical);
        } else {
            EXPECT_NEAR(horizontal(), c.horizontal, 1e-3f);
        }
    }
    // The projection and the screen rays use the held view.
    Screen::width = 844;
    Screen::height = 390;
    rig->transform().SetPosition({0, 0, 0});
    // Half of the 60 degrees held on this screen. At distance 10 the right edge is at tan(30
    // degrees) * 10, about 5.77 units, which must land on pixel 844.
    const float halfWidth = std::tan(glm::radians(30.0f)) * 10.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint({halfWidth, 0, 10}).x, 844.0f, 0.05f);
    // The pixel is the middle of the right edge, 195 being half of 390. A unit direction turned 30
    // degrees to the right has an x of 0.5.
    EXPECT_NEAR(camera->ScreenPointToRay({844.0f, 195.0f}).direction.x, std::sin(glm::radians(30.0f)), 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveMainOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* overlay = scene.CreateObject("Overlay")->AddComponent<Camera>();
    // Created first and active throughout, so an answer of null or of a later camera shows that
    // the flag is looked at.
    overlay->isMain = false;
    SceneObject* rig = scene.CreateObject("Rig");
    auto* first = rig->AddComponent<Camera>();
    auto* second = scene.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    // Switches off the object, while the step with SetEnabled below switches off just the
    // component. Both take a camera out of the running.
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    rig->SetActive(true);
    EXPECT_EQ(Camera::main(), second);  // enabled later, listed later
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    scene.DestroyImmediate(first->sceneObject());
    // Here first is destroyed, second is disabled and overlay is not a main camera, so no
    // candidate is left.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, RenderListHoldsExactlyTheActiveEnabledRenderers) {
    // Fetched once and kept by reference; the checks below watch the same list change.
    RenderList& list = scene.Service<RenderList>();
    SceneObject* field = scene.CreateObject("Field");
    SceneObject* crop = scene.CreateObject("Crop", &field->transform());
    auto* body = crop->AddComponent<MeshRenderer>();
    auto* shadow = scene.CreateObject("Shadow", &crop->transform())->AddComponent<MeshRenderer>();
    auto* icon = scene.CreateObject("Icon", &field->transform())->AddComponent<SpriteDisplay>();
    auto listed = [&](const MeshRenderer* r) {
        return std::find(list.meshRenderers().begin(), list.meshRenderers().end(), r) !=
               list.meshRenderers().end();
    };
    // Body and shadow; the sprite goes into a list of its own.
    EXPECT_EQ(list.meshRenderers().size(), 2u);
    EXPECT_EQ(list.sprites(), std::vector<SpriteDisplay*>{icon});

    // Neither the crop nor the icon is touched directly: switching off their common ancestor has
    // to empty both lists.
    field->SetActive(false);
    EXPECT_TRUE(list.meshRenderers().empty());
    EXPECT_TRUE(list.sprites().empty());
    field->SetActive(true);
    // Disabling a component leaves its object active, so the child's renderer stays listed.
    body->SetEnabled(false);
    EXPECT_FALSE(listed(body));
    EXPECT_TRUE(listed(shadow));

    // Enabled again before the copy is made, because the count of 4 needs both renderers of the
    // original and both of the copy.
    body->SetEnabled(true);
    SceneObject* copy = scene.Instantiate(*crop);
    EXPECT_EQ(list.meshRenderers().size(), 4u);
    scene.Destroy(crop);
    // Destroy alone defers the removal. Flushing carries it out, and the pointers crop, body and
    // shadow must not be used from here on.
    scene.FlushDestroyed();
    EXPECT_EQ(list.meshRenderers().size(), 2u);
    for (MeshRenderer* r : list.meshRenderers()) {
        // One of the two renderers sits on copy itself, so the check relies on IsChildOf also
        // holding for the transform it is asked about.
        EXPECT_TRUE(r->transform()->IsChildOf(&copy->transform()));
    }
    copy->RemoveComponent(copy->GetComponent<MeshRenderer>());
    // Removing the copy's own renderer leaves the one on its child object.
    EXPECT_EQ(list.meshRenderers().size(), 1u);
}

TEST_F(CameraTest, ShadowListHoldsExactlyTheActiveShadowsWhateverOrderTheyLeaveIn) {
    std::vector<SceneObject*> crops;
    for (int i = 0; i < 6; ++i) {
        crops.push_back(scene.CreateObject("Crop"));
        crops.back()->AddComponent<BlobShadowCaster>();
    }
    // A reference to the live list, so that expect sees the state at the moment it is called.
    const auto& shadows = scene.Service<BlobShadowCasterList>().shadows;
    // Takes the indices of the crops that should be listed and compares pointers. Both sides are
    // sorted since the order of the list is not part of the promise, and comparing whole vectors
    // also catches an entry listed twice. An index may be given just while its crop exists and has
    // its component: 3 is out after its destruction, 1 after its removal.
    auto expect = [&](std::vector<int> active) {
        std::vector<BlobShadowCaster*> want;
        for (int i : active) {
            want.push_back(crops[static_cast<std::size_t>(i)]->GetComponent<BlobShadowCaster>());
        }
        // A copy, because the list itself must not be reordered by looking at it.
        std::vector<BlobShadowCaster*> have = shadows;
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        EXPECT_EQ(have, want);
    };
    crops[0]->SetActive(false);  // the first, the last, one from the middle
    crops[5]->SetActive(false);
    // Disabled through the component, unlike crops 0 and 5, which are switched off as objects.
    crops[2]->GetComponent<BlobShadowCaster>()->SetEnabled(false);
    expect({1, 3, 4});
    crops[0]->SetActive(true);
    // Repeated on purpose: activating an object that is already active must not list its shadow a
    // second time.
    crops[0]->SetActive(true);
    scene.DestroyImmediate(crops[3]);
    expect({0, 1, 4});
    crops[1]->RemoveComponent(crops[1]->GetComponent<BlobShadowCaster>());
    crops[2]->GetComponent<BlobShadowCaster>()->SetEnabled(true);
    expect({0, 2, 4});
}

// With aimScreenHeight at 0.3, whatever lies straight along the rig's forward appears at 30% of
// the screen height instead of in the middle. The view is tilted for that, while the rig's own
// rotation stays as it is.
TEST_F(CameraTest, AimedForwardStaysAtItsScreenHeightOnEveryScreen) {
    SceneObject* rig = scene.CreateObject("Main Camera");
    rig->transform().SetPosition({0, 10, -10});
    rig->transform().SetLocalEulerAngles({45, 0, 0});  // straight at the origin
    auto* camera = rig->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    // The three sizes below cover each side of these limits. From 60 degrees vertical, 390 by 844
    // would give about 30 across and is held at 40, 820 by 1180 gives about 44 and is left alone,
    // and 1280 by 800 would give about 85 and is held at 64.
    camera->minHorizontalFieldOfView = 40.0f;
    camera->maxHorizontalFieldOfView = 64.0f;
    camera->aimScreenHeight = 0.3f;

    // The y of a unit direction is at most 1, so the first size passes; after that each must look
    // lower than the one before.
    float previousTop = 1.0f;
    for (const glm::ivec2 size : {glm::ivec2(390, 844), glm::ivec2(820, 1180), glm::ivec2(1280, 800)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Screen::width = size.x;
        Screen::height = size.y;
        const glm::vec3 s = camera->WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(s.x, size.x * 0.5f, 1e-2f);
        EXPECT_NEAR(s.y, size.y * 0.3f, 1e-2f);
        // The origin is sqrt(200), about 14.14, from the camera. A height of 0.3 is 0.4 below the
        // middle in units of half the screen, as 2 * 0.3 - 1 = -0.4, so the view is tilted by
        // atan(0.4 * tan(half the vertical angle)) and the distance along it shrinks by the cosine
        // of that tilt.
        EXPECT_NEAR(
            s.z,
            std::sqrt(200.0f) *
                std::cos(std::atan(0.4f * std::tan(glm::radians(camera->verticalFieldOfView() * 0.5f)))),
            1e-3f);
        // The ray through that pixel finds the origin again.
        const ScreenRay ray = camera->ScreenPointToRay({s.x, s.y});
        // The camera should find the origin along the rig's forward, which from its position is
        // the direction of minus that position.
        EXPECT_NEAR(glm::dot(ray.direction, glm::normalize(-rig->transform().position())), 1.0f, 1e-5f);
        // The taller the screen, the further up its top edge looks.
        const float top = camera->ScreenPointToRay({size.x * 0.5f, float(size.y)}).direction.y;
        EXPECT_LT(top, previousTop);
        previousTop = top;
    }
    // A sprite that faces the camera faces the view drawn, not the object's forward.
    SceneObject* sign = scene.CreateObject("Sign");
    auto* icon = sign->AddComponent<SpriteDisplay>();
    icon->facing = SpriteFacing::Camera;
    // The quad's face is its -Z side. A w of 0 turns the vector without moving it, and normalising
    // takes out the scale.
    const glm::vec3 face = glm::normalize(glm::vec3(icon->QuadToWorld(camera) * glm::vec4(0, 0, -1, 0)));
    EXPECT_NEAR(glm::dot(face, -(camera->viewRotation() * glm::vec3(0, 0, 1))), 1.0f, 1e-5f);

    camera->aimScreenHeight = 0.5f;  // the default: no tilt
    // The screen still has the last size of the loop, 1280 by 800, so the middle is at 400.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).y, 400.0f, 1e-2f);
}

TEST_F(CameraTest, SpriteQuadLiesFlatOrFacesTheCamera) {
    SceneObject* rig = scene.CreateObject("Rig");
    rig->transform().SetPosition({0, 10, -10});
    rig->transform().SetLocalEulerAngles({45, 0, 0});
    auto* camera = rig->AddComponent<Camera>();
    SceneObject* border = scene.CreateObject("Border");
    border->transform().SetPosition({2, 0, 3});
    auto* icon = border->AddComponent<SpriteDisplay>();
    // Width and height of the quad in world units; its local corners lie at plus and minus 0.5.
    icon->size = {2, 1};

    const glm::mat4 flat = icon->QuadToWorld(camera);
    // The quad's face (-Z) points up; its top edge (+Y) points along +Z.
    EXPECT_NEAR(glm::normalize(glm::vec3(flat * glm::vec4(0, 0, -1, 0))).y, 1.0f, 1e-5f);
    // A w of 1 makes this a point, so the object's position counts: half of the height 1 along +Z
    // from z = 3 gives 3.5.
    const glm::vec3 top = flat * glm::vec4(0, 0.5f, 0, 1);
    EXPECT_NEAR(top.z, 3.5f, 1e-5f);
    EXPECT_NEAR(glm::vec3(flat * glm::vec4(0.5f, 0, 0, 1)).x, 3.0f, 1e-5f);  // 2 wide

    icon->facing = SpriteFacing::Camera;
    const glm::mat4 facing = icon->QuadToWorld(camera);
    const glm::vec3 face = glm::normalize(glm::vec3(facing * glm::vec4(0, 0, -1, 0)));
    // Here the camera has the default aim, so its view direction and the rig's forward are the
    // same.
    EXPECT_NEAR(glm::dot(face, -rig->transform().forward()), 1.0f, 1e-5f);
    // Turning to the camera must leave the centre of the quad at the object's position.
    EXPECT_NEAR(glm::distance(glm::vec3(facing * glm::vec4(0, 0, 0, 1)), glm::vec3(2, 0, 3)), 0.0f, 1e-5f);
}

}  // namespace
