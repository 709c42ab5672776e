/*
 * Checks that a copy of an already awake behaviour gets its own Awake, OnEnable and OnDestroy.
 * LifeLog appends each callback with its object to a Log owned by the test. Original and copy hold
 * the same log pointer, so the object in each entry tells them apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

using Log = std::vector<std::pair<const SceneObject*, std::string>>;

struct LifeLog : ComponentBase<LifeLog, Behaviour> {
    explicit LifeLog(Log* l) : log(l) {}
    Log* log;
    void Awake() override { log->emplace_back(sceneObject(), "Awake"); }
    void OnEnable() override { log->emplace_back(sceneObject(), "OnEnable"); }
    void OnDestroy() override { log->emplace_back(sceneObject(), "OnDestroy"); }
};

}  // namespace

// A copy of a live object must run its own life cycle, not inherit the
// original's (nor take over the original's slot in the scene).
TEST(BehaviourCopy, CopyOfAnAwakeBehaviourWakesOnItsOwn) {
    Log log;
    Scene scene;
    SceneObject* original = scene.CreateObject("original");
    auto* behaviour = original->AddComponent<LifeLog>(&log);
    // Disabled just for the first copy: that copy must stay disabled when the original is enabled
    // again.
    behaviour->SetEnabled(false);
    SceneObject* disabledCopy = scene.Instantiate(*original);
    behaviour->SetEnabled(true);
    log.clear();

    SceneObject* copy = scene.Instantiate(*original);
    EXPECT_EQ(log, (Log{{copy, "Awake"}, {copy, "OnEnable"}}));
    EXPECT_FALSE(disabledCopy->GetComponent<LifeLog>()->enabled());
    log.clear();

    scene.DestroyImmediate(copy);
    scene.FlushDestroyed();
    EXPECT_EQ(log, (Log{{copy, "OnDestroy"}}));
    // The original's behaviour and the disabled copy's remain, with the original still in slot 0.
    ASSERT_EQ(scene.behaviours().size(), 2u);
    EXPECT_EQ(scene.behaviours()[0], behaviour);
}
