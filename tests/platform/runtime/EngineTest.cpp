/*
 * Drives the engine with hand-picked frame times and checks which callbacks run, how often and in
 * what order. Most tests put components into a scene that write their callbacks into a shared
 * journal, call Tick, and compare the journal with the expected entries word for word. Fixed steps
 * are 0.02 s long and are paid out of accumulated frame time, so a frame may hold none, one or
 * several. The rest covers loading and replacing scenes, input and routines per engine, and steady
 * frames without memory allocation.
 */
#include "platform/runtime/Engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/runtime/EngineHost.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;

namespace {

using Journal = std::vector<std::string>;

// Writes every callback it gets into a shared journal as "<tag>.<callback>".
class Recorder : public ComponentBase<Recorder, Behaviour> {
public:
    // The journal is borrowed, so it has to outlive the component, including the OnDestroy written
    // when its scene goes.
    Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void FixedUpdate(float) override { Note("FixedUpdate"); }
    void Update(float) override {
        Note("Update");
        if (once) {
            // Moved out and cleared before the call, so the function runs from a local. It may
            // then set once anew for the following frame, and it does not run twice.
            auto f = std::move(once);
            once = nullptr;
            f(*this);
        }
    }
    void LateUpdate(float) override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Runs in the next Update only.
    std::function<void(Recorder&)> once;

private:
    void Note(const char* what) { journal_->push_back(tag_ + "." + what); }
    Journal* journal_;
    std::string tag_;
};

// Waits before it writes, so starting it leaves no entry; the first comes when the engine resumes
// it. It has no end of its own and stops with the behaviour that started it. The pointer is a
// parameter, so the coroutine keeps its own copy.
Routine NoteEveryFrame(Journal* journal) {
    for (;;) {
        co_await NextFrame{};
        journal->push_back("routine");
    }
}

// Names the recorder after its scene, so "first" writes "first.Awake". Awake is already written
// while the scene is being built, before an engine has it.
std::unique_ptr<Scene> SceneWithRecorder(Journal* journal, const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    scene->CreateObject(name + "Object")->AddComponent<Recorder>(journal, name);
    return scene;
}

// Members are destroyed in reverse order, so the engine, declared last, goes first.
struct EngineTest : ::testing::Test {
    Journal journal;  // outlives the engine, whose scene writes into it when destroyed
    Engine engine;

    // Takes the reference before the pointer is moved away. It is good for as long as the engine
    // keeps this scene.
    Scene& Install(std::unique_ptr<Scene> scene) {
        Scene& s = *scene;
        engine.SetScene(std::move(scene));
        return s;
    }
    // The journal of one frame.
    Journal Frame(float dt) {
        // Drops what came before, such as the Awake entries from setting up, and returns a copy
        // that the next frame does not change.
        journal.clear();
        engine.Tick(dt);
        return journal;
    }
};

struct StepCounter : ComponentBase<StepCounter, Behaviour> {
    int steps = 0;
    void FixedUpdate(float) override { ++steps; }
};

// Notes what the engine asks of its host.
struct RecordingHost : EngineHost {
    Journal* journal;
    // The scene handed to the last Render call, or null if there was none.
    Scene* rendered = nullptr;
    explicit RecordingHost(Journal* j) : journal(j) {}
    void PollInput() override { journal->push_back("input"); }
    void Render(Scene* scene) override {
        rendered = scene;
        journal->push_back("render");
    }
};

// Notes where each physics step lands between the FixedUpdate callbacks.
struct StepWatcher : ComponentBase<StepWatcher, Behaviour> {
    Journal* journal = nullptr;
    Rigidbody* body = nullptr;
    float lastX = 0.0f;
    void FixedUpdate(float) override {
        const float x = body->sceneObject()->transform().position().x;
        // A physics step moves the body between two FixedUpdate calls, so a changed x means a step
        // ran since the last call. An exact comparison is enough because any change counts. lastX
        // starts at 0, where the watched body must start as well.
        if (x != lastX) {
            journal->push_back("physics");
            lastX = x;
        }
    }
};

TEST_F(EngineTest, FrameRunsItsPhasesInOrder) {
    RecordingHost host(&journal);
    // Takes the place of the fixture's engine in this test, since the host is passed on
    // construction. The host is declared first and so outlives it.
    Engine engine(host);
    engine.SetScene(std::make_unique<Scene>("Main"));
    Scene& scene = *engine.scene();
    auto* a = scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    // Runs during a's Update. Destroy is deferred: a still gets its LateUpdate and is still there
    // for the render call, and OnDestroy follows at the very end.
    a->once = [&](Recorder& self) {
        self.StartRoutine(NoteEveryFrame(&journal));
        scene.Destroy(self.sceneObject());
    };

    const auto frame = [&](float dt) {
        journal.clear();
        engine.Tick(dt);
        return journal;
    };

    // First frame: Start before any stepping; the routine waits for the next
    // frame; destruction comes last.
    EXPECT_EQ(frame(0.04f), (Journal{"input", "a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update",
                                     "a.LateUpdate", "render", "a.OnDestroy"}));
    // The routine died with its object.
    EXPECT_EQ(frame(0.04f), (Journal{"input", "render"}));
    EXPECT_EQ(host.rendered, &scene);
}

// The engine steps the world of its own scene after each step's
// FixedUpdate, whichever scene is current for global look-ups.
TEST_F(EngineTest, StepsItsScenesPhysicsAfterEachFixedUpdate) {
    Scene& scene = Install(std::make_unique<Scene>("Main"));
    SceneObject* car = scene.CreateObject("Car");
    auto* body = car->AddComponent<Rigidbody>();
    body->velocity = {10, 0, 0};
    car->AddComponent<SphereCollider>();
    auto* watcher = scene.CreateObject("W")->AddComponent<StepWatcher>();
    watcher->journal = &journal;
    watcher->body = body;
    // Takes the current scene away, so the step can find its world just through the engine's own
    // scene.
    Scene::SetCurrent(nullptr);
    engine.Tick(0.0f);  // starts
    journal.clear();
    // 0.06 s makes three steps. The first FixedUpdate sees the body unmoved; the second and third
    // see the moves of the steps before them, hence two entries. The third move comes after the
    // last FixedUpdate and shows in the position: 3 * 0.02 s * 10 = 0.6.
    engine.Tick(0.06f);
    EXPECT_EQ(journal, (Journal{"physics", "physics"})) << "the first step's FixedUpdate sees no move yet";
    EXPECT_NEAR(car->transform().position().x, 0.6f, 1e-5f);
}

TEST_F(EngineTest, RoutinesResumeBetweenUpdateAndLateUpdate) {
    Scene& scene = Install(std::make_unique<Scene>("Main"));
    auto* a = scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    // Started before the first Tick, so it is already waiting when that frame comes and is resumed
    // in it. A routine started within an Update waits for the frame after.
    a->StartRoutine(NoteEveryFrame(&journal));
    EXPECT_EQ(Frame(0.01f), (Journal{"a.Start", "a.Update", "routine", "a.LateUpdate"}));
    // The two frames of 0.01 s add up to 0.02, so the one fixed step falls into the second frame.
    EXPECT_EQ(Frame(0.01f), (Journal{"a.FixedUpdate", "a.Update", "routine", "a.LateUpdate"}));
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulatedTime) {
    struct Case {
        const char* name;
        float timeScale;
        // Frame times passed to Tick in turn; steps holds the number of fixed steps expected for
        // the frame at the same index.
        std::vector<float> frames;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"short frames step every other frame", 1, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {"long frames step several times", 1, {0.05f, 0.05f}, {2, 3}},
        {"exact step", 1, {0.02f, 0.02f}, {1, 1}},
        // A stall counts as 0.1 s: five steps, and nothing is owed afterwards.
        {"a stall is capped", 1, {5.0f, 0.0f}, {5, 0}},
        {"bad clock values count as nothing", 1, {-1.0f, std::numeric_limits<float>::quiet_NaN()}, {0, 0}},
        {"time scale zero pauses the steps", 0, {0.1f, 0.1f}, {0, 0}},
        // Scaled up beyond the per-frame cap: the excess is dropped, not carried.
        {"scaled time stops at the cap", 4, {0.1f, 0.0f}, {Engine::MAX_FIXED_STEPS_PER_FRAME, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no leftover time or time scale carries over.
        Engine local;
        local.SetTimeScale(c.timeScale);
        local.SetScene(std::make_unique<Scene>("Steps"));
        // A reference into the component, which the scene owns, so it stays usable for as long as
        // local keeps that scene.
        int& steps = local.scene()->CreateObject("C")->AddComponent<StepCounter>()->steps;
        // Zero time gives the behaviour its Start without a step and without leaving time behind.
        local.Tick(0.0f);  // starts the counter
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            steps = 0;
            local.Tick(c.frames[i]);
            EXPECT_EQ(steps, c.steps[i]) << "frame " << i;
        }
    }
}

// The battery saver's 30 frames a second keep the simulation's pace: as
// many fixed steps in two seconds as 60 frames a second take.
TEST_F(EngineTest, ThirtyFramesASecondTakeAsManyFixedStepsAsSixty) {
    // Counts the steps in two simulated seconds: 2 * 60 frames of 1/60 s or 2 * 30 frames of 1/30
    // s. With steps of 0.02 s both come to about 100.
    const auto stepsIn2Seconds = [](int framesPerSecond) {
        Engine local;
        local.SetScene(std::make_unique<Scene>("Steps"));
        int& steps = local.scene()->CreateObject("C")->AddComponent<StepCounter>()->steps;
        local.Tick(0.0f);
        steps = 0;
        for (int frame = 0; frame < 2 * framesPerSecond; ++frame) {
            local.Tick(1.0f / static_cast<float>(framesPerSecond));
        }
        return steps;
    };
    const int atSixty = stepsIn2Seconds(60);
    // A tolerance of one step, because 1/60 and 1/30 are not exact as floats and the last step may
    // fall just inside or just outside the two seconds.
    EXPECT_NEAR(atSixty, 100, 1);
    EXPECT_NEAR(stepsIn2Seconds(30), atSixty, 1);
}

TEST_F(EngineTest, TimeRecordTracksTheFrameAndTheFixedStep) {
    Scene& scene = Install(std::make_unique<Scene>("Main"));
    struct Probe : ComponentBase<Probe, Behaviour> {
        // Holds copies of the time record, since what Current() returns changes as the frames go
        // on.
        std::vector<Time> inFixed, inUpdate;
        void FixedUpdate(float) override { inFixed.push_back(Time::Current()); }
        void Update(float) override { inUpdate.push_back(Time::Current()); }
    };
    auto* probe = scene.CreateObject("P")->AddComponent<Probe>();
    engine.Tick(0.05f);
    // Far beyond the longest frame that is counted, so it is cut to MAX_DELTA_TIME in both
    // deltaTime and time.
    engine.Tick(5.0f);

    ASSERT_EQ(probe->inUpdate.size(), 2u);
    EXPECT_FLOAT_EQ(probe->inUpdate[0].deltaTime, 0.05f);
    EXPECT_EQ(probe->inUpdate[0].frameCount, 1);
    EXPECT_FALSE(probe->inUpdate[0].inFixedStep);
    EXPECT_FLOAT_EQ(probe->inUpdate[1].deltaTime, Engine::MAX_DELTA_TIME);
    EXPECT_FLOAT_EQ(probe->inUpdate[1].time, 0.05f + Engine::MAX_DELTA_TIME);
    // 0.05 s gives two steps and leaves 0.01; the second frame counts as 0.1 s, and 0.11 pays for
    // five more.
    ASSERT_EQ(probe->inFixed.size(), 7u);
    EXPECT_TRUE(probe->inFixed[0].inFixedStep);
    // Within a fixed step deltaTime is the length of the step, not of the frame, which was 0.05.
    EXPECT_FLOAT_EQ(probe->inFixed[0].deltaTime, 0.02f);
    EXPECT_FLOAT_EQ(probe->inFixed[6].fixedTime, 7 * 0.02f);
}

TEST_F(EngineTest, BehavioursStartOnceBeforeTheirFirstCallbacks) {
    Scene& scene = Install(std::make_unique<Scene>("Main"));
    auto* a = scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    auto* disabled = scene.CreateObject("D")->AddComponent<Recorder>(&journal, "d");
    // Disabled before the first frame: it has woken, but its Start must wait until it is enabled.
    disabled->SetEnabled(false);
    journal.clear();
    a->once = [&](Recorder&) { scene.CreateObject("B")->AddComponent<Recorder>(&journal, "b"); };

    // "b", made during Update, wakes at once but starts with the next frame.
    EXPECT_EQ(Frame(0.01f), (Journal{"a.Start", "a.Update", "b.Awake", "a.LateUpdate"}));
    EXPECT_EQ(Frame(0.01f), (Journal{"b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                     "a.LateUpdate", "b.LateUpdate"}));
    disabled->SetEnabled(true);
    // Enabled between frames, it starts at the head of the next one, ahead of the others' updates.
    EXPECT_EQ(Frame(0.01f).front(), "d.Start");
}

// Keeps Behaviour's empty per-frame callbacks: the frame loop has none of its to call.
struct Quiet : ComponentBase<Quiet, Behaviour> {
    Quiet(Journal* j, std::string t) : journal(j), tag(std::move(t)) {}
    Journal* journal;
    std::string tag;
    void Start() override { journal->push_back(tag + ".Start"); }
};
// Adds an Update to a type without one, with no ComponentBase of its own.
struct QuietWithUpdate : Quiet {
    using Quiet::Quiet;
    // The override sits below the class that ComponentBase knows about. The frame loop must still
    // find it, rather than conclude from Quiet that there is no Update to call.
    void Update(float) override { journal->push_back(tag + ".Update"); }
};

TEST_F(EngineTest, TheFrameLoopCallsTheCallbacksATypeHasInWakeOrder) {
    Scene& scene = Install(std::make_unique<Scene>("Main"));
    auto* a = scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    scene.CreateObject("Q")->AddComponent<Quiet>(&journal, "q");
    scene.CreateObject("U")->AddComponent<QuietWithUpdate>(&journal, "u");
    SceneObject* b = scene.CreateObject("B");
    b->AddComponent<Recorder>(&journal, "b");
    scene.CreateObject("C")->AddComponent<Recorder>(&journal, "c");
    // All five behaviours are in the general list, q included; the lists per callback leave q out
    // because its type has none of them.
    EXPECT_EQ(scene.behaviours().size(), 5u);
    EXPECT_EQ(scene.behavioursWith(Scene::Callback::Update).size(), 4u);
    // Listed here are a, b, c and also u. A type whose callbacks cannot be told is kept in all
    // three lists, and the empty base function does no harm: u leaves no FixedUpdate entry below.
    EXPECT_EQ(scene.behavioursWith(Scene::Callback::FixedUpdate).size(), 4u);  // u's type is unknown
    EXPECT_EQ(scene.behavioursWith(Scene::Callback::LateUpdate).size(), 4u);

    journal.clear();
    EXPECT_EQ(Frame(0.005f),
              (Journal{"a.Start", "q.Start", "u.Start", "b.Start", "c.Start", "a.Update", "u.Update",
                       "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    // Destroys b while the loop over the updates is running. The loop must skip b's Update, which
    // was still to come, and go on with u and c.
    a->once = [&](Recorder&) { scene.DestroyImmediate(b); };
    // 0.005 + 0.03 s is enough for one fixed step. It runs before the updates, so b still takes
    // part in it.
    EXPECT_EQ(Frame(0.03f), (Journal{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update",
                                     "b.OnDestroy", "u.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(scene.behavioursWith(Scene::Callback::Update).size(), 3u);

    // One woken after the others were compacted comes last.
    scene.CreateObject("D")->AddComponent<Recorder>(&journal, "d");
    EXPECT_EQ(Frame(0.001f), (Journal{"d.Start", "a.Update", "u.Update", "c.Update", "d.Update",
                                      "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(EngineTest, HiddenBehavioursLeaveTheFrameLoopAndComeBackAsTheyWereLeft) {
    Scene& scene = Install(std::make_unique<Scene>("Main"));
    auto* a = scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    SceneObject* b = scene.CreateObject("B");
    b->AddComponent<Recorder>(&journal, "b");
    SceneObject* c = scene.CreateObject("C");
    c->AddComponent<Recorder>(&journal, "c");
    // Hidden after it woke and before it started, as a pool's copy made ahead is.
    SceneObject* e = scene.CreateObject("E");
    e->AddComponent<Recorder>(&journal, "e");
    // Hidden before the first frame: e must not start until it is shown.
    e->SetActive(false);
    // Keeps just the Update entries of a frame, in their order, so that the comparisons are not
    // about the other callbacks.
    auto updates = [](const Journal& all) {
        Journal only;
        std::copy_if(all.begin(), all.end(), std::back_inserter(only),
                     [](const std::string& entry) { return entry.ends_with(".Update"); });
        return only;
    };
    EXPECT_EQ(updates(Frame(0.005f)), (Journal{"a.Update", "b.Update", "c.Update"}));

    // Hidden and shown again before the frame ends: its place in the order stays.
    a->once = [&](Recorder&) {
        c->SetActive(false);
        c->SetActive(true);
        b->SetActive(false);
    };
    EXPECT_EQ(updates(Frame(0.005f)), (Journal{"a.Update", "c.Update"}));
    // What remains is a and c. Hidden b has been taken out by the end of the frame, and e is
    // hidden too.
    EXPECT_EQ(scene.behavioursWith(Scene::Callback::Update).size(), 2u) << "a hidden one is out of the loop";
    EXPECT_EQ(scene.behavioursWith(Scene::Callback::LateUpdate).size(), 2u);

    // Shown again after that, it comes last; the one never started starts first.
    b->SetActive(true);
    e->SetActive(true);
    const Journal next = Frame(0.005f);
    EXPECT_EQ(next.front(), "e.Start");
    EXPECT_EQ(updates(next), (Journal{"a.Update", "c.Update", "b.Update", "e.Update"}));
}

TEST_F(EngineTest, LoadingASceneDestroysTheOldOneBeforeBuildingTheNew) {
    engine.SetSceneFactory([&](const std::string& name) {
        journal.push_back("build " + name);
        return SceneWithRecorder(&journal, name);
    });
    // LoadScene works at once and reports success, while RequestLoadScene, used below, just notes
    // the name for the end of the frame.
    ASSERT_TRUE(engine.LoadScene("first"));
    engine.Tick(0.01f);
    Scene* first = engine.scene();
    // The request comes from a component of the scene that is to be replaced. Carrying it out on
    // the spot would destroy the component during its own Update.
    first->GetRoot(0)->GetComponent<Recorder>()->once = [&](Recorder&) { engine.RequestLoadScene("second"); };

    // The request waits for the end of the frame; the new scene starts next frame.
    EXPECT_EQ(Frame(0.01f), (Journal{"first.FixedUpdate", "first.Update", "first.LateUpdate",
                                     "first.OnDestroy", "build second", "second.Awake"}));
    EXPECT_EQ(engine.scene()->name(), "second");
    EXPECT_EQ(Scene::Current(), engine.scene());
    EXPECT_EQ(Frame(0.01f), (Journal{"second.Start", "second.Update", "second.LateUpdate"}));
}

TEST_F(EngineTest, AFailedLoadIsReportedAndLeavesNoScene) {
    struct Case {
        const char* name;
        // A null factory stands for an engine that was not given one. The other two fail by
        // returning null and by throwing.
        Engine::SceneFactory factory;
        const char* reason;
    };
    const Case cases[] = {
        {"no factory", nullptr, "no scene factory"},
        {"unknown name", [](const std::string&) { return std::unique_ptr<Scene>(); },
         "no scene by that name"},
        {"factory throws",
         [](const std::string&) -> std::unique_ptr<Scene> {
             throw std::runtime_error("Bad.scene.json: /roots/0");
         },
         "Bad.scene.json: /roots/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        local.SetScene(SceneWithRecorder(&journal, "old"));
        local.SetSceneFactory(c.factory);
        // Goes through the deferred path, so the failure happens inside Tick, which must not let
        // the factory's exception out.
        local.RequestLoadScene("Missing");
        // Collects log output from here on; being local to the loop body, it starts empty for each
        // case.
        Log::Capture log;
        journal.clear();
        local.Tick(0.01f);

        // The old scene is gone before the factory is tried, so a failed load cannot fall back to
        // it.
        EXPECT_EQ(journal.back(), "old.OnDestroy");
        EXPECT_EQ(local.scene(), nullptr);
        EXPECT_EQ(Scene::Current(), nullptr);
        ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u);
        const std::string error = log.Texts(Log::Level::Error)[0];
        EXPECT_NE(error.find("'Missing'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The same text goes to the log and to lastLoadError; the successful load below empties
        // the latter.
        EXPECT_EQ(local.lastLoadError(), error);

        // Frames go on without a scene, and a later good load works.
        local.Tick(0.01f);
        local.SetSceneFactory([&](const std::string& name) { return SceneWithRecorder(&journal, name); });
        EXPECT_TRUE(local.LoadScene("good"));
        EXPECT_EQ(local.lastLoadError(), "");
        EXPECT_EQ(local.scene()->name(), "good");
    }
}

TEST_F(EngineTest, DestroyingTheEngineDestroysTheScene) {
    // On the heap, so that the engine can be destroyed in the middle of the test while the journal
    // lives on.
    auto local = std::make_unique<Engine>();
    local->SetScene(SceneWithRecorder(&journal, "s"));
    local->Tick(0.01f);
    journal.clear();
    local.reset();
    EXPECT_EQ(journal, (Journal{"s.OnDestroy"}));
    EXPECT_EQ(Scene::Current(), nullptr);
}

// Warm-up first, then ten frames under an allocation counter. Twenty behaviours with three
// callbacks and a waiting routine each keep every phase of the frame busy.
TEST_F(EngineTest, ASteadyFrameAllocatesNothing) {
    Scene& scene = Install(std::make_unique<Scene>("Main"));
    struct Busy : ComponentBase<Busy, Behaviour> {
        int frames = 0;
        void Update(float) override { ++frames; }
        void FixedUpdate(float) override {}
        void LateUpdate(float) override {}
    };
    for (int i = 0; i < 20; ++i) {
        auto* b = scene.CreateObject("B")->AddComponent<Busy>();
        // The behaviour is passed as a parameter and not captured. A coroutine copies its
        // parameters into its own frame, but captures stay in the lambda object, which is a
        // temporary and gone by the time the routine is resumed.
        b->StartRoutine([](Busy* self) -> Routine {
            for (;;) {
                co_await NextFrame{};
                ++self->frames;
            }
        }(b));
    }
    engine.Tick(0.03f);  // first frame: starts and compaction

    // Opened after the first Tick, so creating the objects, the routines and the first frame's
    // work do not count.
    const PlomaTest::AllocationScope allocations;
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.03f);
    }
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace

namespace {

// Per-run state belongs to the engine: a finger held in one run is not down
// in the next one made in the same process.
TEST(EngineRun, EachEngineHasItsOwnInput) {
    {
        Engine first;
        // Presses a finger that is not lifted before first is destroyed at the end of this block.
        // BeginFrame comes before the count is read.
        InputInjector::PressTouch(0, {10, 20});
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        // The global input functions work on the state that belongs to this engine.
        EXPECT_EQ(&first.input(), &InputState::Current());
    }
    // Built after first is gone. It must start with a state of its own, in which the held finger
    // does not appear.
    Engine second;
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Routines run in the engine of their scene only, and go with it.
TEST(EngineRun, EachEngineRunsItsOwnRoutines) {
    Journal journal;
    auto first = std::make_unique<Engine>();
    first->SetScene(std::make_unique<Scene>("First"));
    auto* a = first->scene()->CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    a->StartRoutine(NoteEveryFrame(&journal));
    // Counted as soon as it is started, before the engine has run a frame.
    EXPECT_EQ(first->routinesRunning(), 1u);

    Engine second;
    second.SetScene(std::make_unique<Scene>("Second"));
    // Clears the entries of the setup, so that the emptiness checked below speaks about second's
    // Tick alone.
    journal.clear();
    second.Tick(0.01f);
    EXPECT_EQ(second.routinesRunning(), 0u);
    EXPECT_TRUE(journal.empty()) << "the other engine's routine ran";
    first->Tick(0.01f);
    // One frame of its own engine resumes the routine once. Just those entries are counted because
    // a's callbacks are in the journal too.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "routine"), 1);
    first.reset();  // its routine is stopped with its scene
    // The surviving engine must still run a frame after the other one has gone with its scene and
    // routine.
    second.Tick(0.01f);
}

}  // namespace
