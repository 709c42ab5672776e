/*
 * Runs the engine without a window and checks that the backend advances time by a fixed amount per
 * frame, stops early on a quit request and delivers queued input before behaviours update. Small
 * behaviours placed in a scene observe this from inside the frame, while the tests compare the
 * number of frames run with the engine's own clock.
 */
#include "platform/backends/headless/HeadlessBackend.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Application.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

struct Quitter : ComponentBase<Quitter, Behaviour> {
    // Compared with the engine's frame count, so the request is made from inside a running frame,
    // as a game would make it.
    int quitOnFrame = 0;
    void Update(float) override {
        if (Time::Current().frameCount == quitOnFrame) {
            Application::Quit();
        }
    }
};

struct StepCounter : ComponentBase<StepCounter, Behaviour> {
    int steps = 0;
    void FixedUpdate(float) override { ++steps; }
};

TEST(HeadlessBackend, RunsFramesOnAFixedClock) {
    HeadlessBackend backend;
    Engine engine(backend);
    engine.SetScene(std::make_unique<Scene>("Main"));
    // A reference into the component, so the count can be read after the run; it is valid only as
    // long as the scene keeps the object.
    const int& steps = engine.scene()->CreateObject("S")->AddComponent<StepCounter>()->steps;
    EXPECT_EQ(backend.RunFrames(engine, 60), 60);
    EXPECT_EQ(engine.time().frameCount, 60);
    EXPECT_EQ(backend.presentedFrames(), 60);
    EXPECT_NEAR(engine.time().time, 1.0f, 1e-5f);
    // Fixed steps follow game time, not the frame count: 60 frames add up to 1 second, which holds
    // 50 steps of 0.02 seconds.
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(backend.screenSize(), glm::ivec2(1080, 1920));
    EXPECT_TRUE(backend.hasTouchScreen());
}

TEST(HeadlessBackend, StopsWhenTheGameAsksToQuit) {
    HeadlessBackend backend;
    Engine engine(backend);
    engine.SetScene(std::make_unique<Scene>("Main"));
    engine.scene()->CreateObject("Q")->AddComponent<Quitter>()->quitOnFrame = 3;
    // Ten frames are asked for, but the run ends early and returns the number it completed.
    EXPECT_EQ(backend.RunFrames(engine, 10), 3);
    EXPECT_TRUE(Application::quitRequested());
    // Clears the process-wide request so that later tests don't start with a quit pending.
    Application::CancelQuit();
}

TEST(HeadlessBackend, QueuedInputArrivesAtTheStartOfTheNextFrame) {
    HeadlessBackend backend({.frameTime = 0.02f, .screenSize = {800, 600}, .touchScreen = false});
    Engine engine(backend);
    engine.SetScene(std::make_unique<Scene>("Main"));
    std::vector<std::string> journal;
    struct Probe : ComponentBase<Probe, Behaviour> {
        // Must be set before the first frame, since Update writes through it without a check.
        std::vector<std::string>* journal = nullptr;
        void Update(float) override { journal->push_back("Update"); }
    };
    engine.scene()->CreateObject("P")->AddComponent<Probe>()->journal = &journal;
    backend.SetInputSink(
        [&](const RawInputEvent& e) { journal.push_back("pointer " + std::to_string(e.pointerId)); });

    backend.QueueInput({.kind = RawInputEvent::Kind::PointerDown, .pointerId = 0, .position = {10, 20}});
    backend.QueueInput({.kind = RawInputEvent::Kind::PointerUp, .pointerId = 1, .position = {10, 20}});
    // Queueing alone must not call the sink; delivery waits for the next frame.
    EXPECT_TRUE(journal.empty());
    backend.RunFrames(engine, 2);
    // Both events come before the first Update, in the order they were queued, and are not
    // delivered again in the second frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"pointer 0", "pointer 1", "Update", "Update"}));
}

}  // namespace
