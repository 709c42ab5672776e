/*
 * Feeds injected mouse and finger input to the static touch helpers and checks the count, phase
 * and position they report, then whether a pointer counts as covered by a UI object. The direct
 * tests share one order: inject, call Input::BeginFrame, then read. The last test goes through the
 * fixture's TouchSystem instead and judges the covering check by what is announced on the bus and
 * by the number of errors logged.
 */
#include "framework/services/touch/MultiPlatformTouchUtils.hpp"

#include <functional>
#include <string>

#include "platform/base/Log.hpp"
#include "platform/input/InputInjector.hpp"
#include "tests/framework/services/touch/TouchFixture.hpp"

using namespace Halden;
using namespace TouchTest;
using Orvane::MultiPlatformTouchUtils;
using Orvane::TouchInfo;

namespace {

// Compared word for word with the second error of a failed covering check. The text says the
// failure is handled as if no covering object had been detected.
const char* const COVER_FALLBACK = "カバーオブジェクトを検知しない扱いでエラーハンドルします。";

using MultiPlatformTouchUtilsTest = TouchFixture;

TEST_F(MultiPlatformTouchUtilsTest, TheLeftButtonStandsInForOneFinger) {
    Screen::hasTouchScreen = false;
    struct Step {
        const char* name;
        std::function<void()> feed;
        int count;
        TouchInfo info;
        glm::vec3 position;
    };
    // The rows are one continuous story, not independent cases: the button pressed in the second
    // row stays down until the release row, so reordering them changes the expected phases.
    const Step steps[] = {
        {"hovering is no touch",
         [] {
             InputInjector::MoveMouse({5, 5});
         },
         0,
         TouchInfo::None,
         {0, 0, 0}},
        {"press",
         [] {
             InputInjector::PressMouse({10, 20});
         },
         1,
         TouchInfo::Began,
         {10, 20, 0}},
        {"held still is a move", [] {}, 1, TouchInfo::Moved, {10, 20, 0}},
        {"held and moved",
         [] {
             InputInjector::MoveMouse({15, 25});
         },
         1,
         TouchInfo::Moved,
         {15, 25, 0}},
        {"release",
         [] {
             InputInjector::ReleaseMouse({15, 30});
         },
         1,
         TouchInfo::Ended,
         {15, 30, 0}},
        {"after the release", [] {}, 0, TouchInfo::None, {0, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.feed();
        Input::BeginFrame();
        EXPECT_EQ(MultiPlatformTouchUtils::touchCount(), step.count);
        for (int i : {0, 1}) {  // the index does not matter
            EXPECT_EQ(MultiPlatformTouchUtils::GetTouch(i), step.info);
            // The final row reads zero for both indices, yet PreviousPosition still holds 15,30
            // after the loop. A read that finds no touch must therefore leave it alone.
            EXPECT_EQ(MultiPlatformTouchUtils::GetTouchPosition(i), step.position);
        }
    }
    // The last position read is kept.
    EXPECT_EQ(MultiPlatformTouchUtils::PreviousPosition, glm::vec3(15, 30, 0));
}

TEST_F(MultiPlatformTouchUtilsTest, DeviceTouchesAreReadByIndex) {
    // The finger ids 8 and 9 differ on purpose from the indices 0 and 1 used for reading: a touch
    // is found by its place in the list, not by its id.
    InputInjector::PressTouch(8, {10, 20});
    InputInjector::PressTouch(9, {30, 40});
    Input::BeginFrame();
    ASSERT_EQ(MultiPlatformTouchUtils::touchCount(), 2);
    EXPECT_EQ(MultiPlatformTouchUtils::GetTouchPosition(1), glm::vec3(30, 40, 0));
    EXPECT_EQ(MultiPlatformTouchUtils::GetTouch(2), TouchInfo::None);
    EXPECT_EQ(MultiPlatformTouchUtils::GetTouch(-1), TouchInfo::None);

    InputInjector::MoveTouch(8, {12, 20});
    // A canceled finger stays listed for the frame that reports the cancel, so index 1 is still
    // valid below.
    InputInjector::CancelTouch(9);
    Input::BeginFrame();
    EXPECT_EQ(MultiPlatformTouchUtils::GetTouch(0), TouchInfo::Moved);
    EXPECT_EQ(MultiPlatformTouchUtils::GetTouch(1), TouchInfo::Canceled);
    EXPECT_EQ(MultiPlatformTouchUtils::GetTouchPosition(0), glm::vec3(12, 20, 0));
}

TEST_F(MultiPlatformTouchUtilsTest, AFailedCoveringQuestionLogsAndCountsAsUncovered) {
    struct Case {
        const char* name;
        bool withEventSystem;
        int fingerId;
    };
    const Case cases[] = {
        {"no event system, mouse", false, -1},
        {"no event system, finger", false, 0},
        {"no such touch", true, 3},
    };
    // The finger has id 1 but is asked about as 0 at the end, so the argument of checkObjCovering
    // picks a touch by index. With one finger down, 3 matches nothing.
    InputInjector::PressTouch(1, onButton);
    Input::BeginFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.withEventSystem) {
            events->SetEnabled(false);
        }
        // Starts as true so that the false expected below proves that the failed check wrote the
        // flag.
        MultiPlatformTouchUtils::isObjCovering = true;
        Log::Capture capture;
        MultiPlatformTouchUtils::checkObjCovering(c.fingerId);
        // Enabled again before the assertions, because a failing ASSERT leaves the test at once,
        // and the next row may need the event system.
        events->SetEnabled(true);

        EXPECT_FALSE(MultiPlatformTouchUtils::isObjCovering);
        const std::vector<std::string> errors = capture.Texts(Log::Level::Error);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("checkObjCovering"), std::string::npos) << errors[0];
        // The trailing space ends the number, so "pointer 3 " cannot match a message about pointer
        // 30.
        EXPECT_NE(errors[0].find("pointer " + std::to_string(c.fingerId) + " "), std::string::npos)
            << errors[0];
        EXPECT_EQ(errors[1], COVER_FALLBACK);
    }
    // With the event system back, the same question is answered.
    MultiPlatformTouchUtils::checkObjCovering(0);
    EXPECT_TRUE(MultiPlatformTouchUtils::isObjCovering);
}

TEST_F(MultiPlatformTouchUtilsTest, WithoutAnEventSystemAPressOnAButtonStillSteers) {
    // From here on `events` points to a destroyed component and must not be used; TearDown touches
    // just the scene.
    scene->DestroyImmediate(events->sceneObject());
    Log::Capture capture;
    InputInjector::PressTouch(1, onButton);
    Frame();
    InputInjector::ReleaseTouch(1, onButton);
    Frame();
    EXPECT_EQ(Heard(), (Lines{"begin 500,300", "end 500,300"}));
    // Asked once, at the begin.
    EXPECT_EQ(capture.Texts(Log::Level::Error).size(), 2u);
}

}  // namespace
