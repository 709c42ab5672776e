/*
 * Checks Transform's axes, Euler conversion, parenting and the world values it keeps, along with
 * the active state objects inherit through the same hierarchy. Expected positions are mostly
 * worked out by hand from simple right-angle turns. One test instead rebuilds the leaf's matrix
 * from local values and compares that with what the Transform reports after a change higher up.
 * Comparisons of vectors go through ExpectNear, because rotations leave small floating point
 * errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/reflect/CloneMap.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {
// Compares component by component with an absolute tolerance, so eps has to suit the size and unit
// of the values passed.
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
    // A yaw of 90 degrees carries +Z to +X and +X to -Z, and leaves +Y alone.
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
        // The tolerance is in degrees and looser than the default, as the trip through a
        // quaternion costs precision.
        ExpectNear(Transform::QuatToEuler(q), e, 1e-2f);
    }
    // Z is applied first, then X, then Y.
    const glm::quat q = Transform::EulerToQuat({90, 90, 0});
    // Forward pitches down to -Y, which the yaw leaves alone. Up pitches to +Z and the yaw then
    // carries it to +X. Applying Y before X would give other results for both.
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
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's 10 to
    // x = 12.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    // The way back: the offset from the parent is (0, 0, -4), undoing the yaw gives (4, 0, 0), and
    // dividing by the scale of 2 gives (2, 0, 0).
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

    // With true the world position 5 + 1 = 6 is kept, so the local position under b becomes (6, 0,
    // -7).
    c->transform().SetParent(&b->transform(), true);
    ExpectNear(c->transform().position(), {6, 0, 0});
    EXPECT_EQ(a->transform().childCount(), 0u);
    EXPECT_EQ(b->transform().GetChild(0), &c->transform());

    // With false the local position is kept instead, and the world position moves to 5 + 6 = 11
    // under a.
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().localPosition(), {6, 0, -7});
    ExpectNear(c->transform().position(), {11, 0, -7});

    c->transform().SetParent(nullptr, true);
    // Without a parent c counts as a root beside a and b.
    EXPECT_EQ(scene.rootCount(), 3u);
    ExpectNear(c->transform().position(), {11, 0, -7});
}

// World values are kept between reads; every change above an object must
// still show in it at once, whatever was read before.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
    struct Case {
        const char* change;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*apply)(Transform& root, Transform& middle, Transform& other);
    };
    const Case cases[] = {
        {"root moves",
         [](Transform& r, Transform&, Transform&) {
             r.SetPosition({3, 0, 0});
         }},
        {"root turns",
         [](Transform& r, Transform&, Transform&) {
             r.SetEulerAngles({0, 90, 0});
         }},
        {"root scales",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalScale({2, 2, 2});
         }},
        {"middle moves",
         [](Transform&, Transform& m, Transform&) {
             m.SetLocalPosition({0, 5, 0});
         }},
        {"middle turns by Euler",
         [](Transform&, Transform& m, Transform&) {
             m.SetLocalEulerAngles({0, 0, 90});
         }},
        {"middle goes under another", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        {"middle becomes a root", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A fresh scene per case keeps one change from adding to the next.
        Scene scene;
        Transform& root = scene.CreateObject("root")->transform();
        Transform& other = scene.CreateObject("other")->transform();
        Transform& middle = scene.CreateObject("middle", &root)->transform();
        Transform& leaf = scene.CreateObject("leaf", &middle)->transform();
        root.SetPosition({1, 0, 0});
        other.SetPosition({0, 0, 9});
        other.SetEulerAngles({0, 45, 0});
        middle.SetLocalPosition({0, 0, 2});
        leaf.SetLocalPosition({1, 0, 0});
        (void)leaf.position();
        (void)leaf.worldToLocalMatrix();
        // The two reads above come before the change on purpose: they make the leaf work out its
        // world values, which would now be stale if the change did not reach it.
        c.apply(root, middle, other);

        // What the chain gives when composed by hand, level by level.
        glm::mat4 expected(1.0f);
        // Walking upwards, each parent's matrix is multiplied on the left, which ends as root *
        // middle * leaf. Reading parent() afresh makes the loop follow the new chain in the
        // reparenting cases.
        for (const Transform* t = &leaf; t != nullptr; t = t->parent()) {
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) *
                                    glm::mat4_cast(t->localRotation()) *
                                    glm::scale(glm::mat4(1.0f), t->localScale());
            expected = local * expected;
        }
        ExpectNear(leaf.position(), glm::vec3(expected[3]));
        // Normalised because the scaling case leaves the third column with length 2, while
        // forward() is a unit vector.
        ExpectNear(leaf.forward(), glm::normalize(glm::vec3(expected[2])));
        // The leaf's own world origin must map back to zero, which tests the inverse matrix too.
        ExpectNear(leaf.InverseTransformPoint(glm::vec3(expected[3])), glm::vec3(0.0f));
        for (int column = 0; column < 4; ++column) {
            ExpectNear(glm::vec3(leaf.localToWorldMatrix()[column]), glm::vec3(expected[column]));
        }
    }
}

TEST(Transform, ActiveInHierarchyFollowsSwitchesAndMovesAbove) {
    Scene scene;
    SceneObject* root = scene.CreateObject("root");
    SceneObject* off = scene.CreateObject("off");
    off->SetActive(false);
    SceneObject* middle = scene.CreateObject("middle", &root->transform());
    SceneObject* leaf = scene.CreateObject("leaf", &middle->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());

    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // The middle is switched off while the root is off as well, so turning the root on again must
    // not be enough to wake the leaf.
    middle->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy()) << "still under an inactive middle";
    middle->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    // Only the parent changes here; no switch is touched, yet the leaf's state has to follow.
    middle->transform().SetParent(&off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    off->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    off->SetActive(false);
    middle->transform().SetParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy());

    // A detached copy taken under an inactive parent.
    CloneMap map;
    auto copy = CopySubtree(*middle, map);
    SceneObject* copyLeaf = copy->transform().GetChild(0)->sceneObject();
    EXPECT_TRUE(copyLeaf->activeInHierarchy());
    // The copy has no parent until now, so its leaf counted as active. Moving the pointer hands
    // ownership to off, and copyLeaf still points to the same object, now below an inactive one.
    off->AddChild(std::move(copy));
    EXPECT_FALSE(copyLeaf->activeInHierarchy());
}
