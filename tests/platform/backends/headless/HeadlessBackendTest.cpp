#include "platform/backends/headless/HeadlessBackend.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Application.hpp"
#include "platform/base/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

struct Quitter : ComponentBase<Quitter, Behaviour> {
    int quitOnFrame = 0;
    void Update(float) override {
        if (Time::Current().frameCount == quitOnFrame) {
            Application::Quit();
        }
    }
};

TEST(HeadlessBackend, RunsFramesOnAFixedClock) {
    Engine engine;
    HeadlessBackend backend(engine);
    int steps = 0;
    engine.SetPhysicsHook([&](float) { ++steps; });
    EXPECT_EQ(backend.RunFrames(60), 60);
    EXPECT_EQ(engine.time().frameCount, 60);
    EXPECT_EQ(backend.presentedFrames(), 60);
    EXPECT_NEAR(engine.time().time, 1.0f, 1e-5f);
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(backend.screenSize(), glm::ivec2(1080, 1920));
    EXPECT_TRUE(backend.hasTouchScreen());
}

TEST(HeadlessBackend, StopsWhenTheGameAsksToQuit) {
    Engine engine;
    engine.SetScene(std::make_unique<Scene>("Main"));
    engine.scene()->CreateObject("Q")->AddComponent<Quitter>()->quitOnFrame = 3;
    HeadlessBackend backend(engine);
    EXPECT_EQ(backend.RunFrames(10), 3);
    EXPECT_TRUE(Application::quitRequested());
    Application::CancelQuit();
}

TEST(HeadlessBackend, QueuedInputArrivesAtTheStartOfTheNextFrame) {
    Engine engine;
    engine.SetScene(std::make_unique<Scene>("Main"));
    std::vector<std::string> journal;
    struct Probe : ComponentBase<Probe, Behaviour> {
        std::vector<std::string>* journal = nullptr;
        void Update(float) override { journal->push_back("Update"); }
    };
    engine.scene()->CreateObject("P")->AddComponent<Probe>()->journal = &journal;
    HeadlessBackend backend(engine, {.frameTime = 0.02f, .screenSize = {800, 600}, .touchScreen = false});
    backend.SetInputSink(
        [&](const RawInputEvent& e) { journal.push_back("pointer " + std::to_string(e.pointerId)); });

    backend.QueueInput({.kind = RawInputEvent::Kind::PointerDown, .pointerId = 0, .position = {10, 20}});
    backend.QueueInput({.kind = RawInputEvent::Kind::PointerUp, .pointerId = 1, .position = {10, 20}});
    EXPECT_TRUE(journal.empty());
    backend.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"pointer 0", "pointer 1", "Update", "Update"}));
}

TEST(HeadlessBackend, InputWithoutAnInputServiceWarnsOnce) {
    Engine engine;
    HeadlessBackend backend(engine);
    Log::Capture log;
    backend.QueueInput({});
    backend.QueueInput({});
    backend.RunFrames(1);
    ASSERT_EQ(log.Texts(Log::Level::Warning).size(), 1u);
    EXPECT_NE(log.Texts(Log::Level::Warning)[0].find("headless"), std::string::npos);
}

}  // namespace
