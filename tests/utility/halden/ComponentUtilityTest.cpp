/*
 * Checks how ComponentUtility destroys children and how it searches a hierarchy for objects and
 * components. Each test builds its own Scene, so nothing carries over between them. The
 * destruction tests hang DestroyLog components on the children of a Family and compare the
 * recorded names, which reveals the order as well as the number of removals. The search tests
 * place equal names or Marker components at several depths, so that the result shows which one the
 * search meets first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "utility/halden/ComponentUtility.hpp"

using Kitrell::HaldenUti::ComponentUtility;
using namespace Halden;

namespace {

// Carries no data: the family searches look it up by type, and the tests tell instances apart by
// address.
struct Marker : ComponentBase<Marker> {};

// Records the order in which objects go; may take a sibling with it.
class DestroyLog : public ComponentBase<DestroyLog, Behaviour> {
public:
    // Must be set before the object is destroyed, because OnDestroy uses it without a null check.
    std::vector<std::string>* log = nullptr;
    SceneObject* takeAlong = nullptr;
    // The name is logged before the sibling is taken along, so nested destructions appear in the
    // order in which they began.
    void OnDestroy() override {
        log->push_back(sceneObject()->name());
        if (takeAlong != nullptr) {
            sceneObject()->scene()->DestroyImmediate(takeAlong);
        }
    }
};

// The member order matters: parent is created from scene, so scene has to be declared, and thereby
// constructed, before it. Children keep a pointer to log, so a Family must stay where it was
// built.
struct Family {
    Scene scene;
    std::vector<std::string> log;
    SceneObject* parent = scene.CreateObject("parent");

    SceneObject* AddChild(const std::string& name) {
        SceneObject* child = scene.CreateObject(name, &parent->transform());
        child->AddComponent<DestroyLog>()->log = &log;
        return child;
    }
};

}  // namespace

TEST(ComponentUtility, DestroyChildrenWaitsForTheEndOfTheFrame) {
    Family f;
    f.AddChild("a");
    f.AddChild("b");
    f.AddChild("c");
    ComponentUtility::DestroyChildren(&f.parent->transform());
    // Destroying is only a request at this point: the children stay attached, no OnDestroy has
    // run, and the first child is already flagged as pending.
    EXPECT_EQ(f.parent->transform().childCount(), 3u);  // still there for the rest of the frame
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(f.parent->transform().GetChild(0)->sceneObject()->isDestroyPending());
    // Plays the part of the end of the frame, where pending objects really go.
    f.scene.FlushDestroyed();
    EXPECT_EQ(f.parent->transform().childCount(), 0u);
    // Children go from last to first.
    EXPECT_EQ(f.log, (std::vector<std::string>{"c", "b", "a"}));

    ComponentUtility::DestroyChildren(&f.parent->transform());  // no children: nothing happens
    f.scene.FlushDestroyed();
    EXPECT_EQ(f.log.size(), 3u);
}

TEST(ComponentUtility, DestroyImmediateChildrenRemovesAtOnce) {
    Family f;
    f.AddChild("a");
    f.AddChild("b");
    f.AddChild("c");
    ComponentUtility::DestroyImmediateChildren(&f.parent->transform());
    EXPECT_EQ(f.parent->transform().childCount(), 0u);
    // The log is filled without any flush, in the same last-to-first order as the deferred form.
    EXPECT_EQ(f.log, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ComponentUtility, DestroyImmediateChildrenSurvivesSiblingsGoingEarly) {
    Family f;
    f.AddChild("a");
    SceneObject* b = f.AddChild("b");
    SceneObject* c = f.AddChild("c");
    SceneObject* d = f.AddChild("d");
    // d's clean-up takes c and b with it: the walk must skip to what is left.
    d->GetComponent<DestroyLog>()->takeAlong = c;
    // Builds a chain: destroying d destroys c from inside its callback, and that destroys b. Of
    // four children only a is left when the first call returns, so an index or count taken before
    // it would point past the end.
    c->GetComponent<DestroyLog>()->takeAlong = b;
    ComponentUtility::DestroyImmediateChildren(&f.parent->transform());
    EXPECT_EQ(f.parent->transform().childCount(), 0u);
    EXPECT_EQ(f.log, (std::vector<std::string>{"d", "c", "b", "a"}));
}

// The tree, in child order, is root with A, C and X; A holds B, B holds T and X, and C holds T.
TEST(ComponentUtility, FindDescendantSearchesDirectChildrenFirstThenEachBranch) {
    Scene scene;
    Transform& root = scene.CreateObject("root")->transform();
    Transform& a = scene.CreateObject("A", &root)->transform();
    Transform& b = scene.CreateObject("B", &a)->transform();
    Transform& deepT = scene.CreateObject("T", &b)->transform();
    Transform& c = scene.CreateObject("C", &root)->transform();
    Transform& shallowT = scene.CreateObject("T", &c)->transform();
    Transform& deepX = scene.CreateObject("X", &b)->transform();
    Transform& directX = scene.CreateObject("X", &root)->transform();

    EXPECT_EQ(ComponentUtility::FindDescendant(&root, "X"), &directX);  // direct child beats a deeper one
    // The T below A and B lies one level deeper than the one below C, yet wins because A comes
    // before C. A level-by-level search would return shallowT instead.
    EXPECT_EQ(ComponentUtility::FindDescendant(&root, "T"), &deepT);    // the first branch is searched whole
    EXPECT_EQ(ComponentUtility::FindDescendant(&c, "T"), &shallowT);
    EXPECT_EQ(ComponentUtility::FindDescendant(&b, "X"), &deepX);
    EXPECT_EQ(ComponentUtility::FindDescendant(&root, "root"),
              nullptr);  // the root itself is not a descendant
    // Starts out non-null so that the check below proves a failed search resets the output.
    Transform* found = &root;
    EXPECT_FALSE(ComponentUtility::TryFindDescendant(&root, "missing", found));
    EXPECT_EQ(found, nullptr);
}

TEST(ComponentUtility, ComponentsInFamilyListEachOnceSelfThenParentsThenChildren) {
    Scene scene;
    SceneObject* grandparent = scene.CreateObject("grandparent");
    SceneObject* parent = scene.CreateObject("parent", &grandparent->transform());
    SceneObject* self = scene.CreateObject("self", &parent->transform());
    SceneObject* child = scene.CreateObject("child", &self->transform());
    SceneObject* grandchild = scene.CreateObject("grandchild", &child->transform());
    // Parent and child get no Marker, so the search has to pass through objects without a match in
    // both directions.
    Marker* inGrandparent = grandparent->AddComponent<Marker>();
    Marker* inSelf = self->AddComponent<Marker>();
    Marker* inGrandchild = grandchild->AddComponent<Marker>();
    child->SetActive(false);  // inactive children count too

    // Self belongs to the upward and the downward walk alike but may be listed once only.
    EXPECT_EQ(ComponentUtility::GetComponentsInFamily<Marker>(self),
              (std::vector<Marker*>{inSelf, inGrandparent, inGrandchild}));
    // Starting from a component gives the same list as starting from its object.
    EXPECT_EQ(ComponentUtility::GetComponentsInFamily<Marker>(inSelf),
              (std::vector<Marker*>{inSelf, inGrandparent, inGrandchild}));

    EXPECT_EQ(ComponentUtility::GetComponentInFamily<Marker>(self), inSelf);
    // The Marker in self is one step below parent and the one in grandparent one step above; the
    // upper one wins.
    EXPECT_EQ(ComponentUtility::GetComponentInFamily<Marker>(parent),
              inGrandparent);  // parents before children
    Marker* found = nullptr;
    // The starting object is inactive and has no Marker itself, so the match must come from
    // further down.
    EXPECT_TRUE(ComponentUtility::TryGetComponentInChildren<Marker>(child, found));
    EXPECT_EQ(found, inGrandchild);
}
