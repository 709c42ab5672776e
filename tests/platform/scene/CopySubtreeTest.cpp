/*
 * Covers copying an object tree, the timing of Awake and OnDestroy, and lookup by name or path.
 * Linker carries pointers of several kinds, registered with the TypeRegistry, so a test can see
 * which ones follow the copy. Recorder logs its callbacks under the object's name, which makes
 * their order readable across several objects. Each test builds its own Scene.
 */
#include <gtest/gtest.h>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

struct Linker : ComponentBase<Linker> {
    Transform* target = nullptr;
    SceneObject* object = nullptr;
    Linker* peer = nullptr;
    // A container of references, whose elements must be rewired one by one.
    std::vector<Transform*> list;
    int value = 0;
};

struct Recorder : ComponentBase<Recorder, Behaviour> {
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void Awake() override { log->push_back(sceneObject()->name() + ".Awake"); }
    void OnDestroy() override { log->push_back(sceneObject()->name() + ".OnDestroy"); }
};

// Runs before the copy is made, so that Linker's fields are known to the registry by then. It
// lists the plain value as well as the pointers.
void RegisterTypes() {
    TypeRegistry::Instance()
        .Register<Linker, Component>("TestLinker")
        .Field("target", &Linker::target)
        .Field("object", &Linker::object)
        .Field("peer", &Linker::peer)
        .Field("list", &Linker::list)
        .Field("value", &Linker::value);
}

}  // namespace

TEST(CopySubtree, CopiesComponentsAndRewiresReferencesInsideTheSubtree) {
    RegisterTypes();
    Scene scene;
    SceneObject* outside = scene.CreateObject("outside");
    SceneObject* root = scene.CreateObject("root");
    SceneObject* child = scene.CreateObject("child", &root->transform());
    child->transform().SetLocalPosition({1, 2, 3});
    auto* rootLinker = root->AddComponent<Linker>();
    auto* childLinker = child->AddComponent<Linker>();
    // The pointers are mixed on purpose. target, peer and list[0] lead into the subtree under root
    // and must move to the copies, while object and list[1] lead outside it and must stay as they
    // are. A copy that treats every pointer alike fails one half or the other.
    rootLinker->target = &child->transform();
    rootLinker->object = outside;
    rootLinker->peer = childLinker;
    rootLinker->list = {&child->transform(), &outside->transform()};
    rootLinker->value = 7;
    // An inactive child must still be copied, and its own switch must come along with it.
    child->SetActive(false);

    SceneObject* copy = scene.Instantiate(*root);
    ASSERT_NE(copy, root);
    ASSERT_EQ(copy->transform().childCount(), 1u);
    SceneObject* childCopy = copy->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(childCopy->name(), "child");
    EXPECT_FALSE(childCopy->activeSelf());
    EXPECT_EQ(childCopy->transform().localPosition(), glm::vec3(1, 2, 3));

    auto* linkerCopy = copy->GetComponent<Linker>();
    ASSERT_NE(linkerCopy, nullptr);
    EXPECT_NE(linkerCopy, rootLinker);
    EXPECT_EQ(linkerCopy->value, 7);
    EXPECT_EQ(linkerCopy->target, &childCopy->transform());
    // The peer is a component on another object of the subtree, so rewiring has to match
    // components as well as objects and transforms.
    EXPECT_EQ(linkerCopy->peer, childCopy->GetComponent<Linker>());
    EXPECT_EQ(linkerCopy->object, outside);  // outside the template: unchanged
    EXPECT_EQ(linkerCopy->list[0], &childCopy->transform());
    EXPECT_EQ(linkerCopy->list[1], &outside->transform());
    // The original is untouched.
    EXPECT_EQ(rootLinker->target, &child->transform());
}

TEST(SceneLifeCycle, DestructionAtOnceAndAtTheEndOfTheFrame) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b", &a->transform());
    a->AddComponent<Recorder>(&log);
    b->AddComponent<Recorder>(&log);
    // Awake runs within AddComponent on an active object, so the log follows the order of the two
    // calls above.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "b.Awake"}));

    // Destroy only marks the object. It can still be found, and its OnDestroy is checked after
    // FlushDestroyed.
    scene.Destroy(b);
    EXPECT_EQ(scene.Find("b"), b);  // still there until the end of the frame
    EXPECT_TRUE(b->isDestroyPending());
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Find("b"), nullptr);
    EXPECT_EQ(log.back(), "b.OnDestroy");

    SceneObject* c = scene.CreateObject("c");
    c->AddComponent<Recorder>(&log);
    // The same object is first queued and then destroyed at once, so the flush below must cope
    // with a request whose object is already gone.
    scene.Destroy(c);
    scene.DestroyImmediate(c);  // a pending request must not dangle
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Find("c"), nullptr);
    EXPECT_EQ(log.back(), "c.OnDestroy");
}

TEST(SceneLifeCycle, InactiveObjectsWakeWhenActivated) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject* a = scene.CreateObject("a");
    a->SetActive(false);
    a->AddComponent<Recorder>(&log);
    // Adding a component to an inactive object holds Awake back; SetActive(true) then delivers it
    // once.
    EXPECT_TRUE(log.empty());
    a->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake"}));
}

TEST(SceneLookup, FindsByNameAndPathIncludingInactive) {
    Scene scene;
    SceneObject* game = scene.CreateObject("Game");
    SceneObject* parent = scene.CreateObject("Crop_Parent", &game->transform());
    parent->SetActive(false);
    SceneObject* deep = scene.CreateObject("Deep", &parent->transform());
    EXPECT_EQ(scene.Find("Crop_Parent"), parent);
    EXPECT_EQ(scene.Find("Deep"), deep);
    // A scene path begins with the root object's name. Transform::Find below starts from the
    // transform it is called on, so its path leaves out "Game".
    EXPECT_EQ(scene.FindByPath("Game/Crop_Parent/Deep"), deep);
    EXPECT_EQ(scene.FindByPath("Game/Nope"), nullptr);
    EXPECT_EQ(game->transform().Find("Crop_Parent/Deep"), &deep->transform());
}
