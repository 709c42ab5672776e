/*
 * Checks the life of coroutine routines that behaviours start: when they run, how they wait for
 * each other, and what ends them. Starting a routine runs it up to its first wait, and each engine
 * tick then resumes those that are due. The routines write to a journal or through pointers to a
 * test's local variables, so what happened, and in which order, can be read after each frame.
 * Those targets must outlive the routine, since even freeing it may write to them.
 */
#include "platform/base/Routine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.hpp"
#include "platform/base/RoutineScheduler.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

using Journal = std::vector<std::string>;

// Owns the routines in these tests; its update count shows whether the behaviour itself still
// runs.
class Host : public ComponentBase<Host, Behaviour> {
public:
    int updates = 0;
    void Update(float) override { ++updates; }
};

// Notes when the routine's coroutine is freed, whichever way it ends.
struct FreedFlag {
    // Lives as a local inside the coroutine, so its destructor runs when the body finishes,
    // throws, or is destroyed while suspended.
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

// Has no end of its own, so it goes on until something stops it. The flag is created when the body
// first runs, not when the function is called.
Routine CountFrames(int* frames, bool* freed) {
    FreedFlag flag{freed};
    for (;;) {
        co_await NextFrame{};
        ++*frames;
    }
}

// The name is taken by value because the coroutine keeps its parameters across waits, when a
// reference to a temporary string would be dangling.
Routine Steps(Journal* journal, std::string name, int frames) {
    journal->push_back(name + " begins");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        // The last frame and the end fall in the same pass, because nothing is awaited after the
        // loop.
        journal->push_back(name + " frame " + std::to_string(i + 1));
    }
    journal->push_back(name + " ends");
}

Routine WaitFor(Journal* journal, RoutineHandle target) {
    journal->push_back("waiter begins");
    co_await target;
    journal->push_back("waiter continues");
}

Routine WaitForChild(Journal* journal, bool* freed) {
    FreedFlag flag{freed};
    journal->push_back("parent begins");
    // Awaits a routine nobody has started, which starts it and suspends the parent until it ends.
    co_await Steps(journal, "child", 2);
    journal->push_back("parent continues");
}

struct RoutineTest : ::testing::Test {
    Journal journal;  // outlives the engine and the routines that write into it
    Engine engine;
    Scene* scene = nullptr;

    void SetUp() override {
        engine.SetScene(std::make_unique<Scene>("Main"));
        scene = engine.scene();
    }
    Host* MakeHost(const std::string& name = "Host", Transform* parent = nullptr) {
        return scene->CreateObject(name, parent)->AddComponent<Host>();
    }
    // The journal of one frame.
    Journal Frame() {
        // Cleared before the tick, so anything written between frames is dropped and the result
        // holds just what the tick caused.
        journal.clear();
        engine.Tick(1.0f / 60.0f);
        return journal;
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    Host* host = MakeHost();
    const RoutineHandle handle = host->StartRoutine(Steps(&journal, "r", 2));
    EXPECT_EQ(journal, (Journal{"r begins"}));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(Frame(), (Journal{"r frame 1"}));
    EXPECT_EQ(Frame(), (Journal{"r frame 2", "r ends"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(RoutineTest, WaitsForAnotherRoutineAndContinuesInTheSamePass) {
    Host* host = MakeHost();
    const RoutineHandle worker = host->StartRoutine(Steps(&journal, "worker", 2));
    host->StartRoutine(WaitFor(&journal, worker));
    EXPECT_EQ(Frame(), (Journal{"worker frame 1"}));
    // The waiter resumes in the pass in which the worker ends, not one frame later.
    EXPECT_EQ(Frame(), (Journal{"worker frame 2", "worker ends", "waiter continues"}));

    // A routine that has already ended is no wait at all.
    journal.clear();
    host->StartRoutine(WaitFor(&journal, worker));
    EXPECT_EQ(journal, (Journal{"waiter begins", "waiter continues"}));
}

TEST_F(RoutineTest, AwaitingAnUnstartedRoutineRunsItForTheSameBehaviour) {
    Host* host = MakeHost();
    bool parentFreed = false;
    const RoutineHandle parent = host->StartRoutine(WaitForChild(&journal, &parentFreed));
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins"}));
    EXPECT_EQ(Frame(), (Journal{"child frame 1"}));
    EXPECT_EQ(Frame(), (Journal{"child frame 2", "child ends", "parent continues"}));
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_TRUE(parentFreed);

    // Stopping the parent stops the child it waits for.
    host->StartRoutine(WaitForChild(&journal, &parentFreed));
    host->StopAllRoutines();
    // Counts parent and child alike, so zero shows that the child did not go on alone.
    EXPECT_EQ(RoutineScheduler::Current().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitersOfAStoppedRoutineContinueAtTheNextPass) {
    Host* host = MakeHost();
    const RoutineHandle worker = host->StartRoutine(Steps(&journal, "worker", 5));
    host->StartRoutine(WaitFor(&journal, worker));
    Frame();
    host->StopRoutine(worker);
    // Had StopRoutine resumed the waiter directly, its entry would have been cleared at the start
    // of this frame. The worker was cut off, so it has no "ends" entry.
    EXPECT_EQ(Frame(), (Journal{"waiter continues"}));
}

TEST_F(RoutineTest, DiesWithItsBehaviourOrObject) {
    struct Case {
        const char* name;
        // Gets the fixture as well, because destroying an object goes through the scene.
        std::function<void(RoutineTest&, Host*, RoutineHandle)> kill;
        bool stopsAtOnce;  // else at the end of the frame
    };
    const Case cases[] = {
        {"StopRoutine", [](RoutineTest&, Host* h, RoutineHandle r) { h->StopRoutine(r); }, true},
        {"StopAllRoutines", [](RoutineTest&, Host* h, RoutineHandle) { h->StopAllRoutines(); }, true},
        {"object deactivated",
         [](RoutineTest&, Host* h, RoutineHandle) { h->sceneObject()->SetActive(false); }, true},
        {"parent deactivated",
         [](RoutineTest&, Host* h, RoutineHandle) {
             h->transform()->parent()->sceneObject()->SetActive(false);
         },
         true},
        {"destroyed at once",
         [](RoutineTest& t, Host* h, RoutineHandle) { t.scene->DestroyImmediate(h->sceneObject()); }, true},
        {"behaviour removed",
         [](RoutineTest&, Host* h, RoutineHandle) { h->sceneObject()->RemoveComponent(h); }, true},
        {"destroyed at the end of the frame",
         [](RoutineTest& t, Host* h, RoutineHandle) { t.scene->Destroy(h->sceneObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = scene->CreateObject("Parent");
        Host* host = MakeHost("Host", &parent->transform());
        int frames = 0;
        bool freed = false;
        const RoutineHandle handle = host->StartRoutine(CountFrames(&frames, &freed));
        Frame();
        // Confirms that the routine was running normally before it is killed.
        ASSERT_EQ(frames, 1);

        // May destroy the host, so the pointer is not used after this; the handle can still be
        // asked.
        c.kill(*this, host, handle);
        EXPECT_EQ(freed, c.stopsAtOnce);
        Frame();
        Frame();
        EXPECT_TRUE(freed);
        EXPECT_FALSE(handle.IsRunning());
        // An object destroyed at the end of the frame lets its routine run once more, giving 2.
        // The second frame after the kill shows that the count has stopped.
        EXPECT_EQ(frames, c.stopsAtOnce ? 1 : 2);
        // Removes what is left, so the next case starts without this case's objects.
        scene->DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, DisablingOnlyTheBehaviourKeepsItRunning) {
    Host* host = MakeHost();
    int frames = 0;
    bool freed = false;
    host->StartRoutine(CountFrames(&frames, &freed));
    host->SetEnabled(false);
    Frame();
    Frame();
    EXPECT_EQ(frames, 2);
    // The behaviour gets no updates while disabled, yet its routine was resumed in both frames.
    EXPECT_EQ(host->updates, 0);
    // The routine would otherwise outlive this function, since the engine belongs to the fixture,
    // and its flag would then write to a local that is gone.
    host->StopAllRoutines();
}

TEST_F(RoutineTest, ARoutineMayDeactivateOrDestroyItsOwnObject) {
    struct Case {
        const char* name;
        void (*act)(Scene&, SceneObject&);
    };
    const Case cases[] = {
        {"deactivate", [](Scene&, SceneObject& o) { o.SetActive(false); }},
        {"destroy at once", [](Scene& s, SceneObject& o) { s.DestroyImmediate(&o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = MakeHost();
        int after = 0;
        bool freed = false;
        const RoutineHandle handle =
            host->StartRoutine([](Host* self, Case which, int* afterCount, bool* freedFlag) -> Routine {
                FreedFlag flag{freedFlag};
                // Looked up before the wait, so nothing has to be reached through the host once it
                // may be destroyed.
                Scene& s = *self->sceneObject()->scene();
                SceneObject& o = *self->sceneObject();
                co_await NextFrame{};
                which.act(s, o);
                // Runs on to its next wait, then is freed and never resumed.
                ++*afterCount;
                co_await NextFrame{};
                ++*afterCount;
            }(host, c, &after, &freed));
        Frame();
        EXPECT_TRUE(freed);
        EXPECT_FALSE(handle.IsRunning());
        Frame();
        // One, not two: the routine got past the act but was never resumed from its second wait.
        EXPECT_EQ(after, 1);
    }
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
    Host* host = MakeHost();
    host->sceneObject()->SetActive(false);
    // Has to exist before the start is attempted, or the error would go to the console and not be
    // seen here.
    Log::Capture log;
    const RoutineHandle handle = host->StartRoutine(Steps(&journal, "r", 1));
    // A refused start still returns a handle, one that is not running.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(journal, Journal{});
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
    EXPECT_NE(log.Texts(Log::Level::Error)[0].find("'Host' is inactive"), std::string::npos);
}

TEST_F(RoutineTest, ARoutineNeverStartedIsFreedWithoutRunning) {
    { Routine unused = Steps(&journal, "unused", 1); }
    // Calling a routine function only creates it. Had the body begun, the journal would hold
    // "unused begins".
    EXPECT_EQ(journal, Journal{});
}

// The co_await makes this a coroutine even when it is not reached, so with false it throws when
// started or awaited, not when called.
Routine Fail(bool waitFirst) {
    if (waitFirst) {
        co_await NextFrame{};
    }
    throw std::runtime_error("bad save text");
}

Routine AwaitFailingChild(bool* freed) {
    FreedFlag flag{freed};
    // Waits one frame first, so the failure comes inside a tick and not inside StartRoutine.
    co_await NextFrame{};
    co_await Fail(false);
}

TEST_F(RoutineTest, AFailingRoutineThrowsToTheFrameAndIsFreed) {
    Host* host = MakeHost();
    const RoutineHandle plain = host->StartRoutine(Fail(true));
    // The exception leaves through Tick, so the caller of the frame sees it.
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_FALSE(plain.IsRunning());

    // A child that fails ends its waiting parent too.
    bool parentFreed = false;
    const RoutineHandle parent = host->StartRoutine(AwaitFailingChild(&parentFreed));
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_TRUE(parentFreed);
    // The failed routines are gone from the scheduler, so the next frame neither resumes them nor
    // throws again.
    EXPECT_NO_THROW(Frame());
}

}  // namespace
