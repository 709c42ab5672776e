#include <gtest/gtest.h>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

struct Counter : ComponentBase<Counter, Behaviour> {
    int awakes = 0;
    int updates = 0;
    void Awake() override { ++awakes; }
    void Update(float) override { ++updates; }
};

// A copy of a behaviour that is already awake in the scene is a new
// behaviour of its own, not a second claim on the original's place.
TEST(BehaviourCopy, ACopyOfAnAwakeBehaviourWakesOnItsOwn) {
    Scene scene;
    SceneObject* original = scene.CreateObject("original");
    auto* counter = original->AddComponent<Counter>();
    counter->SetEnabled(false);
    counter->SetEnabled(true);
    ASSERT_EQ(counter->awakes, 1);

    SceneObject* copy = scene.Instantiate(*original);
    auto* copied = copy->GetComponent<Counter>();
    EXPECT_EQ(copied->awakes, 2);  // its own Awake (the count itself was copied)
    EXPECT_TRUE(copied->awoken());
    EXPECT_EQ(scene.behaviours().size(), 2u);

    scene.DestroyImmediate(copy);
    scene.FlushDestroyed();
    ASSERT_EQ(scene.behaviours().size(), 1u);
    EXPECT_EQ(scene.behaviours()[0], counter);  // the original keeps its place
}

}  // namespace
