/*
 * Checks the stick that turns held direction keys into a made-up pointer, so that keys steer as a
 * dragged finger would. Key and real pointer events go in through Observe, which may emit an event
 * at once; Step then emits the pointer's press, its move or its lift, one stage per call. The
 * tests call these two directly, except the last, which lets a headless backend and an engine run
 * the frames and reads the result from Input.
 */
#include "platform/input/KeyboardStick.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/runtime/Engine.hpp"

using namespace Halden;
using Kind = RawInputEvent::Kind;

namespace {

constexpr glm::ivec2 SCREEN{1000, 600};
// Half the width and a quarter of the height of SCREEN, 1000 / 2 and 600 / 4, with y growing
// upwards.
constexpr glm::vec2 ORIGIN{500, 150};  // bottom centre
constexpr float REACH = 150;           // a quarter of the shorter side

RawInputEvent KeyEvent(KeyCode key, bool down) {
    RawInputEvent e;
    e.kind = down ? Kind::KeyDown : Kind::KeyUp;
    e.key = static_cast<int>(key);
    return e;
}

RawInputEvent Pointer(Kind kind, int id) {
    RawInputEvent e;
    e.kind = kind;
    e.pointerId = id;
    e.position = {10, 10};
    return e;
}

// The parts of an event the tests compare. Equality is exact, so pushes that involve rounding are
// checked field by field instead.
struct Seen {
    Kind kind;
    int pointer;
    glm::vec2 position;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Step(KeyboardStick& stick, bool touchScreen = false) {
    std::vector<RawInputEvent> out;
    stick.Step(SCREEN, touchScreen, out);
    std::vector<Seen> seen;
    for (const RawInputEvent& e : out) {
        seen.push_back({e.kind, e.pointerId, e.position});
    }
    return seen;
}

void Observe(KeyboardStick& stick, const RawInputEvent& event, std::vector<RawInputEvent>* out = nullptr) {
    std::vector<RawInputEvent> ignored;
    stick.Observe(event, out != nullptr ? *out : ignored);
}

TEST(KeyboardStick, HeldKeysPressThenPushTheWayTheyPointAndLettingGoLifts) {
    // Two keys at right angles must push as far as one: 150 / sqrt(2) is about 106.07 on each
    // axis, a length of 150 again. S and D therefore aim at about (606.07, 43.93).
    const float diagonal = REACH / std::sqrt(2.0f);
    const struct {
        const char* name;
        std::vector<KeyCode> keys;
        glm::vec2 pushedTo;
    } cases[] = {
        {"up arrow", {KeyCode::UpArrow}, ORIGIN + glm::vec2(0, REACH)},
        {"W", {KeyCode::W}, ORIGIN + glm::vec2(0, REACH)},
        {"A", {KeyCode::A}, ORIGIN - glm::vec2(REACH, 0)},
        {"S and D", {KeyCode::S, KeyCode::D}, ORIGIN + glm::vec2(diagonal, -diagonal)},
        {"right arrow and D count once", {KeyCode::RightArrow, KeyCode::D}, ORIGIN + glm::vec2(REACH, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardStick stick;
        for (KeyCode key : c.keys) {
            Observe(stick, KeyEvent(key, true));
        }
        // The first Step presses at the centre and the second moves to the rim; a press straight
        // at the rim would give the drag no starting point.
        EXPECT_EQ(Step(stick), (std::vector<Seen>{{Kind::PointerDown, -1, ORIGIN}}));
        const std::vector<Seen> pushed = Step(stick);
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_EQ(pushed[0].kind, Kind::PointerMove);
        EXPECT_NEAR(pushed[0].position.x, c.pushedTo.x, 1e-3f);
        EXPECT_NEAR(pushed[0].position.y, c.pushedTo.y, 1e-3f);
        EXPECT_TRUE(Step(stick).empty());  // held still: nothing new
        for (KeyCode key : c.keys) {
            Observe(stick, KeyEvent(key, false));
        }
        const std::vector<Seen> lifted = Step(stick);
        ASSERT_EQ(lifted.size(), 1u);
        EXPECT_EQ(lifted[0].kind, Kind::PointerUp);
        EXPECT_FALSE(stick.pressed());
    }
}

TEST(KeyboardStick, OppositeKeysCancelAndOtherKeysDoNothing) {
    KeyboardStick stick;
    Observe(stick, KeyEvent(KeyCode::LeftArrow, true));
    // Left arrow and D belong to different key sets, yet their directions sum to zero, and a zero
    // direction must not press at all.
    Observe(stick, KeyEvent(KeyCode::D, true));
    Observe(stick, KeyEvent(KeyCode::Space, true));
    EXPECT_TRUE(Step(stick).empty());
}

TEST(KeyboardStick, ARealPressTakesOverAndTheKeysWaitUntilItEnds) {
    KeyboardStick stick;
    Observe(stick, KeyEvent(KeyCode::UpArrow, true));
    Step(stick);
    Step(stick);
    std::vector<RawInputEvent> before;
    Observe(stick, Pointer(Kind::PointerDown, -1), &before);
    ASSERT_EQ(before.size(), 1u);  // the key finger is lifted ahead of the real press
    EXPECT_EQ(before[0].kind, Kind::PointerUp);
    EXPECT_TRUE(Step(stick).empty());
    // UpArrow was never released, so the stick presses again by itself, starting anew at ORIGIN.
    Observe(stick, Pointer(Kind::PointerUp, -1));
    EXPECT_EQ(Step(stick), (std::vector<Seen>{{Kind::PointerDown, -1, ORIGIN}}));
}

TEST(KeyboardStick, OnATouchScreenItIsAFingerOfItsOwn) {
    KeyboardStick stick;
    Observe(stick, KeyEvent(KeyCode::W, true));
    EXPECT_EQ(Step(stick, true),
              (std::vector<Seen>{{Kind::PointerDown, KeyboardStick::TOUCH_POINTER, ORIGIN}}));
}

TEST(KeyboardStick, AConnectedBackendSteersTheMouseWithTheKeys) {
    // A plain TEST has no fixture to clear the global Input, so it is reset here and again at the
    // end.
    Input::Reset();
    HeadlessBackend backend(HeadlessBackend::Settings{1.0f / 60.0f, SCREEN, false});
    Engine engine(backend);
    backend.QueueInput(KeyEvent(KeyCode::RightArrow, true));
    // One frame both records the key and lets the stick press, so the key and the mouse button go
    // down together; the push follows a frame later.
    backend.RunFrames(engine, 1);
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), ORIGIN);
    backend.RunFrames(engine, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), ORIGIN + glm::vec2(REACH, 0));
    backend.QueueInput(KeyEvent(KeyCode::RightArrow, false));
    backend.RunFrames(engine, 1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::Reset();
}

}  // namespace
