/*
 * Drives behaviours through Engine ticks to check how copies and removed components take part in
 * the frame loop. Counter counts Awake and Update per instance, while its end-of-life callbacks go
 * to a journal shared by the whole fixture. The tests compare those counts after a known number of
 * ticks.
 */
#include "platform/scene/Behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

class Counter : public ComponentBase<Counter, Behaviour> {
public:
    explicit Counter(std::vector<std::string>* journal) : journal_(journal) {}
    // Counts start afresh in a copy, so each side's callbacks can be told apart.
    Counter(const Counter& other) : ComponentBase(other), journal_(other.journal_) {}
    int awakes = 0;
    int updates = 0;
    void Awake() override { ++awakes; }
    void Update(float) override { ++updates; }
    void OnDisable() override { journal_->push_back("OnDisable"); }
    void OnDestroy() override { journal_->push_back("OnDestroy"); }

private:
    std::vector<std::string>* journal_;
};

struct BehaviourTest : ::testing::Test {
    // Declared before engine and so destroyed after it: counters still alive at teardown hold a
    // pointer to this vector.
    std::vector<std::string> journal;
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.SetScene(std::make_unique<Scene>("Main"));
        scene = engine.scene();
    }
};

TEST_F(BehaviourTest, ACopyOfAnAwakeBehaviourLivesItsOwnLife) {
    auto* original = scene->CreateObject("Original")->AddComponent<Counter>(&journal);
    engine.Tick(0.01f);
    SceneObject* copyObject = scene->Instantiate(*original->sceneObject());
    auto* copy = copyObject->GetComponent<Counter>();
    EXPECT_EQ(copy->awakes, 1);
    // Instantiate has already run Awake, but the copy does not count as started before a tick
    // reaches it.
    EXPECT_FALSE(copy->started());

    engine.Tick(0.01f);
    EXPECT_EQ(copy->updates, 1);
    scene->DestroyImmediate(copyObject);
    engine.Tick(0.01f);
    // One tick before the copy, one beside it and one after its destruction make 3.
    EXPECT_EQ(original->updates, 3);
}

TEST_F(BehaviourTest, RemovingABehaviourEndsItLikeDestroyingIt) {
    SceneObject* object = scene->CreateObject("O");
    auto* removed = object->AddComponent<Counter>(&journal);
    auto* kept = object->AddComponent<Counter>(&journal);
    engine.Tick(0.01f);
    object->RemoveComponent(removed);
    // Both callbacks have run by the time RemoveComponent returns, OnDisable first.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    engine.Tick(0.01f);  // the frame loop must not reach the removed behaviour
    EXPECT_EQ(kept->updates, 2);
}

}  // namespace
