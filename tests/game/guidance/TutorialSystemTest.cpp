// The tutorial's walk through its steps, frame by frame, with steps whose
// conditions the test switches and a bus that records the camera's glances.
#include <gtest/gtest.h>

#include <vector>

#include <memory>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/GameTypes.hpp"
#include "game/guidance/TutorialSystem.hpp"
#include "game/records/TutorialComponent.hpp"
#include "game/records/TutorialData.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

// Both checks ignore the bus they are given and return a flag. A fresh step may be shown and is
// not yet fulfilled, so a test sets only the flag it is about.
class Step : public Ploma::TutorialData {
public:
    bool CheckShowCondition(Orvane::GameEvent&) const override { return showable; }
    bool CheckCondition(Orvane::GameEvent&) const override { return done; }
    const char* Kind() const override { return "Step"; }
    bool showable = true;
    bool done = false;
};

// Runs the system without a master system: Begin hands over the steps and the bus and calls
// SetupEvents itself, and Frames calls OnUpdate directly. The two entities are wired by hand to
// scene objects, since no holder converts them here.
class TutorialFrames : public ::testing::Test {
protected:
    void SetUp() override {
        Ploma::InstallGameTypes();
        Orvane::ECSDefinition::Init();
        markerEntity = std::make_unique<Orvane::Entity>();
        tractor = std::make_unique<Orvane::Entity>();
        Halden::SceneObject* marker = scene.CreateObject("Marker");
        Halden::SceneObject* player = scene.CreateObject("Tractor");
        animator = marker->AddComponent<Halden::Animator>();
        Halden::AnimatorController controller;
        // Shown() reads this parameter back, so the hand-made controller has to declare it.
        controller.parameters.push_back({.name = "boo_show"});
        animator->SetController(controller);
        markerEntity->sceneObject = marker;
        markerEntity->transform = &marker->transform();
        tractor->sceneObject = player;
        tractor->transform = &player->transform();
        tutorial.animator = animator;
        tutorial.SetOwner(markerEntity.get());
        bus.GetPlayerTractor.Answer([this] { return tractor.get(); });
        // Only the target is kept, in call order; the float that comes with it is dropped.
        bus.OnChangeCameraTarget.Subscribe(
            [this](Halden::Transform* target, float) { glances.push_back(target); });
        bus.OnTutorialFinished.Subscribe([this] { ++finished; });
    }
    // The component stores bare pointers, so the steps stay owned by the test and must live until
    // its last frame.
    void Begin(std::vector<Ploma::TutorialData*> steps) {
        tutorial.tutorialDatas = std::move(steps);
        system.gameEvent = &bus;
        system.SetupEvents();
    }
    // Quarter seconds add up exactly, so "past the delay" is unambiguous.
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            system.OnUpdate(dt);
        }
    }
    bool Shown() const { return animator->GetBool("boo_show"); }

    Halden::Scene scene;
    Halden::Animator* animator = nullptr;
    std::unique_ptr<Orvane::Entity> markerEntity;
    std::unique_ptr<Orvane::Entity> tractor;
    Ploma::TutorialComponent tutorial;
    Ploma::TutorialSystem system{&tutorial};
    Orvane::GameEvent bus;
    std::vector<Halden::Transform*> glances;
    int finished = 0;
};

TEST_F(TutorialFrames, AStepShowsAfterItsDelayAndAnEarlyFulfilmentCutsTheGlanceShortOnce) {
    Step first, second;
    Begin({&first, &second});
    Frames(4);  // exactly the 1 s delay: not past it
    EXPECT_FALSE(Shown());
    // The fifth quarter second makes 1.25 s, the first total past the 1 s delay.
    Frames(1);
    ASSERT_TRUE(Shown());
    ASSERT_EQ(glances.size(), 1u);
    EXPECT_EQ(glances[0], markerEntity->transform) << "the camera glances at the marker";

    Frames(2);  // 0.5 s into the glance
    // Fulfilled well inside the 2 s glance, so hiding the step must also send the camera back
    // early.
    first.done = true;
    Frames(1);
    EXPECT_FALSE(Shown());
    ASSERT_EQ(glances.size(), 2u);
    EXPECT_EQ(glances[1], tractor->transform) << "back to the tractor at once";
    Frames(5);  // the second step's own delay; the first sends no second return
    ASSERT_TRUE(Shown());
    ASSERT_EQ(glances.size(), 3u);
    Frames(8);  // its 2 s glance runs out: back to the tractor once
    ASSERT_EQ(glances.size(), 4u);
    EXPECT_EQ(glances[3], tractor->transform);
    second.done = true;
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(glances.size(), 4u) << "the glance is over, nothing to cut short";
    EXPECT_EQ(finished, 1);
    // Five more seconds, longer than a delay and a glance together, would bring out a repeated
    // finish.
    Frames(20);
    EXPECT_EQ(finished, 1) << "finished once";
}

TEST_F(TutorialFrames, AHiddenStepWaitsForItsShowConditionAndLaterStepsWaitTheirTurn) {
    Step first, second;
    first.showable = false;
    second.done = true;  // already true, but not its turn
    Begin({&first, &second});
    // 12.5 s against a delay of 1 s: the wait for the condition does not hold the delay back,
    // which is why one frame is enough below.
    Frames(50);
    EXPECT_FALSE(Shown()) << "the show condition is false";
    first.showable = true;
    Frames(1);
    EXPECT_TRUE(Shown()) << "shown on the frame the condition holds, the delay long past";
    // The second step is already fulfilled, but it does not count while the first is still open.
    EXPECT_EQ(finished, 0);
}

// With an empty list only the isFinished flag tells that the tutorial is over. Code that waits for
// OnTutorialFinished alone would wait forever.
TEST_F(TutorialFrames, NoStepsMeansFinishedFromTheStartAndNothingRaised) {
    Begin({});
    Frames(30);
    EXPECT_TRUE(tutorial.isFinished);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(glances.empty());
}

}  // namespace
