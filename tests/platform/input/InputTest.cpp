/*
 * Drives the input layer by hand: finger, mouse and key events are injected, Input::BeginFrame
 * turns what has arrived into one frame's state, and the queries are checked against that frame.
 * The order matters, because answers such as a Began phase or a button-down hold for one frame and
 * the next BeginFrame replaces them. Input is global state, so the fixture resets it around the
 * tests. The last test lets a headless backend and an engine run the frames instead.
 */
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Engine.hpp"

using namespace Halden;

namespace {

// Clearing before as well as after keeps a test independent of earlier users of Input in the same
// process, and leaves no finger or key down for later ones.
struct InputTest : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// One frame of a finger's life: what is fed before the frame, and what the
// frame shows.
struct TouchFrame {
    enum class Feed { None, Press, Move, MoveInPlace, Release, Cancel, PressAndRelease };
    Feed feed;
    // With 0 the phase, position and delta of the row are fillers that are not compared.
    int count;  // touches this frame
    TouchPhase phase;
    glm::vec2 position;
    // Movement since the previous frame's position, not since the last event.
    glm::vec2 delta;
};

struct TouchStory {
    const char* name;
    std::vector<TouchFrame> frames;
};

// The cases that send an event all use finger 7, so successive rows of a story belong to one
// touch.
void FeedOne(TouchFrame::Feed feed) {
    using F = TouchFrame::Feed;
    switch (feed) {
        case F::Press:
            InputInjector::PressTouch(7, {100, 200});
            break;
        case F::Move:
            // Two moves before one frame must merge: the frame shows the last position, and its
            // delta spans both, from (100, 200) to (130, 190), which is (30, -10).
            InputInjector::MoveTouch(7, {110, 195});
            InputInjector::MoveTouch(7, {130, 190});
            break;
        case F::MoveInPlace:
            // Repeats the position the finger already has, so the touch must read Stationary
            // although an event came in.
            InputInjector::MoveTouch(7, {130, 190});
            break;
        case F::Release:
            InputInjector::ReleaseTouch(7, {135, 190});
            break;
        case F::Cancel:
            InputInjector::CancelTouch(7);
            break;
        case F::PressAndRelease:
            // Both events arrive before one BeginFrame; the release has to be held over to the
            // next frame, or the tap would lose its Began.
            InputInjector::PressTouch(7, {100, 200});
            InputInjector::ReleaseTouch(7, {100, 200});
            break;
        case F::None:
            break;
    }
}

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
    using F = TouchFrame::Feed;
    using P = TouchPhase;
    const glm::vec2 down{100, 200};
    const glm::vec2 moved{130, 190};
    const std::vector<TouchStory> stories = {
        {"press, hold, drag, lift",
         {{F::Press, 1, P::Began, down, {0, 0}},
          {F::None, 1, P::Stationary, down, {0, 0}},
          {F::Move, 1, P::Moved, moved, {30, -10}},
          {F::MoveInPlace, 1, P::Stationary, moved, {0, 0}},
          {F::Release, 1, P::Ended, {135, 190}, {5, 0}},
          {F::None, 0, P::Began, {}, {}}}},
        {"a cancelled touch vanishes after its cancel frame",
         {{F::Press, 1, P::Began, down, {0, 0}},
          {F::Cancel, 1, P::Canceled, down, {0, 0}},
          {F::None, 0, P::Began, {}, {}}}},
        {"a tap between two frames still shows its press, then its release",
         {{F::PressAndRelease, 1, P::Began, down, {0, 0}},
          {F::None, 1, P::Ended, down, {0, 0}},
          {F::None, 0, P::Began, {}, {}}}},
    };
    for (const TouchStory& story : stories) {
        SCOPED_TRACE(story.name);
        // The fixture resets per test, not per story; without this, a touch left over from one
        // story would reach the next.
        Input::Reset();
        for (std::size_t f = 0; f < story.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const TouchFrame& frame = story.frames[f];
            FeedOne(frame.feed);
            Input::BeginFrame();
            // Fatal on a mismatch, so GetTouch(0) is not reached when the expected touch is
            // missing.
            ASSERT_EQ(Input::touchCount(), frame.count);
            if (frame.count == 1) {
                const Touch& t = Input::GetTouch(0);
                EXPECT_EQ(t.fingerId, 7);
                EXPECT_EQ(t.phase, frame.phase);
                EXPECT_EQ(t.position, frame.position);
                EXPECT_EQ(t.deltaPosition, frame.delta);
            }
        }
    }
}

TEST_F(InputTest, TouchesKeepTheOrderTheirFingersWentDown) {
    InputInjector::PressTouch(4, {10, 10});
    InputInjector::PressTouch(9, {50, 50});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);

    // Finger 4 keeps index 0 through its Ended frame, so its release does not shift finger 9 until
    // the frame after.
    InputInjector::ReleaseTouch(4, {10, 10});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    // The lifted finger is gone; the other moves up to index 0.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
}

TEST_F(InputTest, MouseButtonGoesDownIsHeldAndComesUp) {
    // The answers are copied into a Frame right after each BeginFrame, since the next one
    // overwrites them; the comparisons can then sit together at the end.
    struct Frame {
        bool down, held, up;
    };
    InputInjector::PressMouse({300, 400});
    Input::BeginFrame();
    const Frame pressed{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    InputInjector::MoveMouse({320, 410});
    Input::BeginFrame();
    const Frame held{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 410));
    InputInjector::ReleaseMouse({330, 420});
    Input::BeginFrame();
    const Frame released{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    EXPECT_EQ(Input::mousePosition(), glm::vec2(330, 420));
    Input::BeginFrame();
    const Frame after{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};

    EXPECT_TRUE(pressed.down && pressed.held && !pressed.up);
    EXPECT_TRUE(!held.down && held.held && !held.up);
    EXPECT_TRUE(!released.down && !released.held && released.up);
    EXPECT_TRUE(!after.down && !after.held && !after.up);
    // Only the left button exists, and the mouse is not a touch.
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AClickBetweenTwoFramesIsSeenAsPressThenRelease) {
    InputInjector::PressMouse({5, 5});
    InputInjector::ReleaseMouse({5, 5});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysGoDownAreHeldAndComeUpOnce) {
    InputInjector::PressKey(KeyCode::UpArrow);
    InputInjector::PressKey(KeyCode::UpArrow);  // auto-repeat
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::DownArrow));

    // A repeat while the key is already down must not count as a new press, so GetKeyDown is false
    // in this frame.
    InputInjector::PressKey(KeyCode::UpArrow);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));

    InputInjector::ReleaseKey(KeyCode::UpArrow);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(InputTest, ConnectedBackendDeliversAtTheStartOfEachFrame) {
    HeadlessBackend backend(HeadlessBackend::Settings{1.0f / 60.0f, {1000, 600}, true});
    Engine engine(backend);
    EXPECT_TRUE(Input::touchSupported());

    RawInputEvent down;
    down.kind = RawInputEvent::Kind::PointerDown;
    down.pointerId = 3;
    down.position = {40, 60};
    backend.QueueInput(down);
    // Queuing changes nothing by itself; the touch shows up once a frame has run.
    EXPECT_EQ(Input::touchCount(), 0);
    backend.RunFrames(engine, 1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    backend.RunFrames(engine, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The flag is static and outlives the backend, and the fixture does nothing about it beyond
    // Input::Reset, so it is put back here for later tests.
    Screen::hasTouchScreen = false;
}

}  // namespace
