#include <gtest/gtest.h>

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, AxesFollowTheEngineConvention) {
    Scene scene;
    Transform& t = scene.CreateObject("t")->transform();
    ExpectNear(t.forward(), {0, 0, 1});
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
    t.SetEulerAngles({90, 0, 0});  // pitch down: nose towards -Y
    ExpectNear(t.forward(), {0, -1, 0});
}

TEST(Transform, EulerAnglesRoundTripThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0},      {10, 20, 30}, {45, 270, 5},
                               {300, 10, 350}, {0, 180, 0},  {80, 45, 60}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = Transform::EulerToQuat(e);
        ExpectNear(Transform::QuatToEuler(q), e, 1e-2f);
    }
    // Z is applied first, then X, then Y.
    const glm::quat q = Transform::EulerToQuat({90, 90, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(q * glm::vec3(0, 1, 0), {1, 0, 0});
}

TEST(Transform, WorldPlacementFollowsParents) {
    Scene scene;
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    child->transform().SetPosition({10, 0, -4});
    ExpectNear(child->transform().localPosition(), {2, 0, 0});
}

TEST(Transform, ReparentingKeepsOrResetsWorldPlacement) {
    Scene scene;
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b");
    SceneObject* c = scene.CreateObject("c", &a->transform());
    a->transform().SetPosition({5, 0, 0});
    b->transform().SetPosition({0, 0, 7});
    c->transform().SetLocalPosition({1, 0, 0});

    c->transform().SetParent(&b->transform(), true);
    ExpectNear(c->transform().position(), {6, 0, 0});
    EXPECT_EQ(a->transform().childCount(), 0u);
    EXPECT_EQ(b->transform().GetChild(0), &c->transform());

    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().localPosition(), {6, 0, -7});
    ExpectNear(c->transform().position(), {11, 0, -7});

    c->transform().SetParent(nullptr, true);
    EXPECT_EQ(scene.rootCount(), 3u);
    ExpectNear(c->transform().position(), {11, 0, -7});
}
