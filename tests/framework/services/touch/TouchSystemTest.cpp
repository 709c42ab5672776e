/*
 * Checks what TouchSystem announces for sequences of injected input: phases, presses that start on
 * the UI, long presses, double taps, pinches, and switching touch off and on. Time passes only
 * through the delta handed to OnUpdate, so a test sets the length of each frame exactly and no
 * real clock is involved. Most tests step the fixture's own system with Frame; two build a
 * separate system on the same bus, and its announcements land in the same Heard record.
 */
#include "framework/services/touch/TouchSystem.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/input/InputInjector.hpp"
#include "tests/framework/services/touch/TouchFixture.hpp"

using namespace Halden;
using namespace TouchTest;

namespace {

using TouchSystemTest = TouchFixture;

// One injected event per frame gives one phase per frame. The second Frame after the move has no
// new input, which turns the finger from "move" to "stay" at the same position.
TEST_F(TouchSystemTest, EveryPhaseOfAFingerIsAnnouncedWithItsPosition) {
    InputInjector::PressTouch(4, {200, 100});
    Frame();
    InputInjector::MoveTouch(4, {210, 120});
    Frame();
    Frame();
    InputInjector::ReleaseTouch(4, {220, 130});
    Frame();
    Frame(0.5f);  // no touch: nothing, and the double-tap window closes
    EXPECT_EQ(Heard(), (Lines{"begin 200,100", "move 210,120", "stay 210,120", "end 220,130"}));

    InputInjector::PressTouch(4, {300, 100});
    Frame();
    InputInjector::CancelTouch(4);
    Frame();
    EXPECT_EQ(Heard(), (Lines{"begin 300,100", "cancel 300,100"}));
}

// The same for a finger and for the mouse standing in for one.
struct Pointer {
    const char* name;
    bool touchScreen;
    // Plain function pointers are enough: the finger lambdas capture nothing and so convert to
    // them, and the mouse functions fit directly.
    void (*press)(glm::vec2);
    void (*move)(glm::vec2);
    void (*release)(glm::vec2);
};
const Pointer POINTERS[] = {
    {"finger", true, [](glm::vec2 p) { InputInjector::PressTouch(3, p); },
     [](glm::vec2 p) { InputInjector::MoveTouch(3, p); },
     [](glm::vec2 p) { InputInjector::ReleaseTouch(3, p); }},
    {"mouse", false, &InputInjector::PressMouse, &InputInjector::MoveMouse, &InputInjector::ReleaseMouse},
};

TEST_F(TouchSystemTest, APressStartingOnTheUiIsSilentForItsWholeLife) {
    for (const Pointer& pointer : POINTERS) {
        SCOPED_TRACE(pointer.name);
        Screen::hasTouchScreen = pointer.touchScreen;
        // Half a second is longer than the double-tap window of 0.3 s, so the begin at 100,100
        // from the previous row cannot pair with a later one.
        Frame(0.5f);  // no double tap with the last row's press
        pointer.press(onButton);
        Frame();
        pointer.move({100, 100});  // off the button: still the same press
        Frame();
        Frame();
        pointer.release({100, 100});
        Frame();
        Frame();
        EXPECT_EQ(Heard(), Lines{});

        // The covering decision belongs to one press. A new press off the button must be heard
        // again, which shows that the silence did not outlast the release.
        pointer.press({100, 100});
        Frame();
        pointer.release({100, 100});
        Frame();
        Frame();
        EXPECT_EQ(Heard(), (Lines{"begin 100,100", "end 100,100"}));
    }
}

TEST_F(TouchSystemTest, AHeldMouseMovesEveryFrameAndCompletesALongPress) {
    Screen::hasTouchScreen = false;
    InputInjector::PressMouse({300, 200});
    Frame(0.1f);
    EXPECT_EQ(Heard(), Lines{"begin 300,200"});
    // Held still: a move every frame, and 8 x 0.1 s is past the long-press time.
    for (int i = 0; i < 7; ++i) {
        Frame(0.1f);
        EXPECT_EQ(Heard(), Lines{"move 300,200"}) << "frame " << i;
    }
    Frame(0.1f);
    EXPECT_EQ(Heard(), (Lines{"move 300,200", "long 300,200"}));
    // The button is still down after the long press: further moves are announced as usual, but no
    // second "long" follows.
    InputInjector::MoveMouse({340, 200});
    Frame(0.1f);
    InputInjector::ReleaseMouse({350, 210});
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(Heard(), (Lines{"move 340,200", "end 350,210"}));
}

// Frame times after a first tap's begin frame, up to and including the frame
// of the second begin; the first is the release frame.
struct DoubleTapCase {
    const char* name;
    std::vector<float> frames;
    bool doubleTap;
};

TEST_F(TouchSystemTest, TwoBeginsInsideTheWindowAreADoubleTap) {
    // The frame times of a row add up to the time between the two begins. For the second row that
    // is 0.2 + 0.05 + 0.0499 = 0.2999 s, inside the window; a sum of 0.3 s is already outside.
    const DoubleTapCase cases[] = {
        {"0.2 s apart", {0.1f, 0.1f}, true},
        {"just under 0.3 s, with an idle frame", {0.2f, 0.05f, 0.0499f}, true},
        {"exactly 0.3 s", {0.2f, 0.1f}, false},
        {"0.35 s apart", {0.25f, 0.1f}, false},
    };
    for (const DoubleTapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        // A new system for each row starts without a tap in memory. It shares the fixture's bus,
        // so Heard records it, while the fixture's own `touch` is never stepped here.
        Orvane::TouchSystem fresh;
        fresh.gameEvent = &bus;
        const auto frame = [&](float dt) {
            Input::BeginFrame();
            fresh.OnUpdate(dt);
        };
        InputInjector::PressTouch(1, {100, 100});
        frame(FRAME);
        InputInjector::ReleaseTouch(1, {100, 100});
        // Runs all frames but the last, which is kept for the second press. A row of two times
        // therefore runs only its release frame here.
        for (std::size_t i = 0; i + 1 < c.frames.size(); ++i) {
            frame(c.frames[i]);
        }
        // Drops the first tap's begin and end so that the next check sees the second begin alone.
        Heard();
        InputInjector::PressTouch(1, {120, 100});
        frame(c.frames.back());
        EXPECT_EQ(Heard(), c.doubleTap ? (Lines{"begin 120,100", "double 120,100"}) : Lines{"begin 120,100"});

        // A double tap closes the window; a late second begin opened a new one.
        InputInjector::ReleaseTouch(1, {120, 100});
        frame(0.1f);
        InputInjector::PressTouch(1, {140, 100});
        // The third begin comes 0.1 + 0.1 = 0.2 s after the second. It pairs up only if the second
        // one was not already used as the end of a double tap.
        frame(0.1f);
        EXPECT_EQ(Heard(), c.doubleTap ? (Lines{"end 120,100", "begin 140,100"})
                                       : (Lines{"end 120,100", "begin 140,100", "double 140,100"}));
        InputInjector::ReleaseTouch(1, {140, 100});
        frame(FRAME);
        Heard();
    }
}

// Frames after the begin frame: how long each lasts and how far the finger
// moves before it.
struct HoldFrame {
    float dt;
    // Defaults to no movement, so a row can write {0.1f} for a still frame.
    glm::vec2 move{0.0f};
};
struct LongPressCase {
    const char* name;
    std::vector<HoldFrame> frames;
    int longPressAt;  // index into frames, -1 for never
};

std::vector<HoldFrame> Repeat(int n, HoldFrame f) {
    return std::vector<HoldFrame>(static_cast<std::size_t>(n), f);
}
std::vector<HoldFrame> Join(std::initializer_list<std::vector<HoldFrame>> parts) {
    std::vector<HoldFrame> out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

TEST_F(TouchSystemTest, AStillPressPastTheHoldTimeIsOneLongPress) {
    // Indices count from the first frame after the begin. Eight still frames of 0.1 s pass 0.78 s
    // at index 7. In the last row four still frames give 0.4 s, five moves of exactly 3 px add
    // nothing, and four more reach 0.8 s at index 12. The diagonal 3,2 is about 3.6 px long, so
    // length counts and not the single axes. After a canceling move, eight still frames would be
    // enough for a new hold, yet none is announced: the cancel lasts for the rest of the press.
    const LongPressCase cases[] = {
        {"still for 0.8 s, then longer", Repeat(12, {0.1f}), 7},
        {"exactly 0.78 s is not yet enough", {{0.78f}, {0.01f}, {0.01f}}, 1},
        {"moves under 3 px count as still", Repeat(8, {0.1f, {2, 0}}), 7},
        {"a 4 px move cancels the press", Join({Repeat(3, {0.1f}), {{0.1f, {4, 0}}}, Repeat(8, {0.1f})}), -1},
        {"a diagonal move over 3 px cancels", Join({Repeat(3, {0.1f}), {{0.1f, {3, 2}}}, Repeat(8, {0.1f})}),
         -1},
        {"exactly 3 px neither adds nor cancels",
         Join({Repeat(4, {0.1f}), Repeat(5, {0.1f, {3, 0}}), Repeat(4, {0.1f})}), 12},
    };
    for (const LongPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec2 at{200, 100};
        InputInjector::PressTouch(2, at);
        Frame();
        Heard();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // A move is injected only when there is one, so still frames arrive as "stay".
            // Distance is judged per frame: eight steps of 2 px cover 16 px in all and still count
            // as still.
            if (c.frames[i].move != glm::vec2(0.0f)) {
                at += c.frames[i].move;
                InputInjector::MoveTouch(2, at);
            }
            Frame(c.frames[i].dt);
            // Emptied each frame, so a "long" found here was raised by this very frame.
            const Lines heardNow = Heard();
            const bool longPress = std::find(heardNow.begin(), heardNow.end(),
                                             "long " + std::to_string(int(at.x)) + "," +
                                                 std::to_string(int(at.y))) != heardNow.end();
            // Checks both directions: the long press must come at its index and at no other. An
            // index of -1 never matches, so such a row allows none at all.
            EXPECT_EQ(longPress, static_cast<int>(i) == c.longPressAt) << "frame " << i;
        }
        InputInjector::ReleaseTouch(2, at);
        Frame();
        Frame();
        Heard();
    }
}

TEST_F(TouchSystemTest, ASecondFingerDownOnTheUiSilencesTheFirstAndStopsItsTimer) {
    InputInjector::PressTouch(1, {100, 100});
    Frame();
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
    }
    // One flag covers every touch: the button press marks the first finger too.
    InputInjector::PressTouch(2, onButton);
    // The first finger is handled before the second one's begin sets the flag, so it still
    // announces "stay" in this frame and its hold time reaches 0.6 s.
    Frame(0.1f);
    EXPECT_EQ(Heard().back(), "stay 100,100");
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);  // 1.1 s held in all, but these frames read None
    }
    EXPECT_EQ(Heard(), Lines{});

    // The next begin off the UI clears the flag, after the first finger was
    // read in that frame; the timer went on from 0.6 s.
    InputInjector::ReleaseTouch(2, onButton);
    Frame();
    InputInjector::PressTouch(3, {800, 100});
    // Nothing is heard in this frame, not even a begin for the third finger. The first finger also
    // gains no hold time here; the next two frames take it from 0.6 s to 0.8 s.
    Frame(0.1f);
    EXPECT_EQ(Heard(), Lines{});
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(Heard(), (Lines{"stay 100,100", "stay 100,100", "long 100,100"}));
}

TEST_F(TouchSystemTest, TwoFingersMeasureThePinch) {
    InputInjector::PressTouch(1, {400, 300});
    InputInjector::PressTouch(2, {600, 300});
    // Both fingers begin in this frame, so there is no earlier distance to compare with and the
    // delta is 0.
    Frame();
    EXPECT_EQ(touch.PinchDelta, 0.0f);
    InputInjector::MoveTouch(1, {390, 300});
    InputInjector::MoveTouch(2, {610, 300});
    Frame();
    // PinchDelta is the change in finger distance since the last frame: 220 - 200 = 20. It drops
    // to 0 once the fingers rest, and closing from 220 to 210 gives -10.
    EXPECT_FLOAT_EQ(touch.PinchDelta, 20.0f);
    Frame();
    EXPECT_FLOAT_EQ(touch.PinchDelta, 0.0f);
    InputInjector::MoveTouch(2, {600, 300});
    Frame();
    EXPECT_FLOAT_EQ(touch.PinchDelta, -10.0f);

    // A finger that just went down has no previous distance yet.
    InputInjector::ReleaseTouch(2, {600, 300});
    Frame();
    InputInjector::PressTouch(5, {700, 300});
    InputInjector::MoveTouch(1, {300, 300});
    Frame();
    EXPECT_EQ(touch.PinchDelta, 0.0f);
}

TEST_F(TouchSystemTest, ArrowKeysPinchWhileTheMouseIsHeld) {
    struct Case {
        const char* name;
        bool touchScreen;
        bool up;
        bool down;
        float pinch;
    };
    const Case cases[] = {
        {"up", false, true, false, 10.0f},
        {"down", false, false, true, -10.0f},
        {"up wins over down", false, true, true, 10.0f},
        {"neither", false, false, false, 0.0f},
        {"a touch screen has no such keys", true, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the keys and the pointer held by the previous row; otherwise an arrow key would
        // still be down in the rows that expect none.
        Input::Reset();
        Screen::hasTouchScreen = c.touchScreen;
        if (c.touchScreen) {
            InputInjector::PressTouch(1, {100, 100});
        } else {
            InputInjector::PressMouse({100, 100});
        }
        if (c.up) {
            InputInjector::PressKey(KeyCode::UpArrow);
        }
        if (c.down) {
            InputInjector::PressKey(KeyCode::DownArrow);
        }
        Frame();
        // The system is shared by all rows, so the zero after a row of 10 or -10 also shows that
        // PinchDelta is written anew and not left over.
        EXPECT_EQ(touch.PinchDelta, c.pinch);
    }
}

TEST_F(TouchSystemTest, DisablingStopsEverythingUntilEnabledAgain) {
    InputInjector::PressTouch(1, {400, 300});
    InputInjector::PressTouch(2, {600, 300});
    Frame();
    Frame(0.5f);  // the double-tap window closes
    InputInjector::MoveTouch(2, {620, 300});
    Frame();
    ASSERT_FLOAT_EQ(touch.PinchDelta, 20.0f);
    Heard();

    // Reaches the system through the subscription made by SetupEvents in the fixture.
    bus.onEnableTounch(false);
    InputInjector::MoveTouch(1, {300, 300});
    Frame();
    InputInjector::ReleaseTouch(1, {300, 300});
    InputInjector::ReleaseTouch(2, {620, 300});
    Frame();
    InputInjector::PressTouch(1, {100, 100});
    for (int i = 0; i < 10; ++i) {
        Frame(0.1f);  // long enough for a long press
    }
    EXPECT_EQ(Heard(), Lines{});
    // While disabled the system does not touch PinchDelta, so it keeps the 20 from the last
    // enabled frame although a finger moved and both were lifted. It returns to 0 with the first
    // frame after enabling.
    EXPECT_FLOAT_EQ(touch.PinchDelta, 20.0f);

    // The finger is lifted before touch is enabled again, so the press that follows is a new begin
    // and not the rest of an old hold.
    InputInjector::ReleaseTouch(1, {100, 100});
    Frame();
    bus.onEnableTounch(true);
    InputInjector::PressTouch(1, {150, 100});
    Frame();
    EXPECT_EQ(Heard(), Lines{"begin 150,100"});
    EXPECT_EQ(touch.PinchDelta, 0.0f);
}

// An announcement a subclass takes over is not raised on the bus.
class QuietMoves : public Orvane::TouchSystem {
public:
    int moves = 0;

protected:
    // Counts the move without calling the base method, which is why nothing reaches the bus.
    void OnOneTouchMoved(glm::vec3) override { ++moves; }
};

TEST_F(TouchSystemTest, ASubclassCanTakeOverAnAnnouncement) {
    QuietMoves quiet;
    quiet.gameEvent = &bus;
    // Steps `quiet` by hand instead of calling Frame, which would also update the fixture's system
    // and announce the same touches on the shared bus.
    InputInjector::PressTouch(1, {100, 100});
    Input::BeginFrame();
    quiet.OnUpdate(FRAME);
    InputInjector::MoveTouch(1, {150, 100});
    Input::BeginFrame();
    quiet.OnUpdate(FRAME);
    EXPECT_EQ(quiet.moves, 1);
    EXPECT_EQ(Heard(), Lines{"begin 100,100"});
}

}  // namespace
