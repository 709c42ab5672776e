#include "platform/backends/web/WebScenePixelRatio.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Halden {
namespace {

// `frames` game frames of `intervalMs` each; the ratio after every change.
std::vector<double> Drive(WebScenePixelRatio& ratio, int frames, double intervalMs, int target = 60) {
    std::vector<double> changes;
    for (int i = 0; i < frames; ++i) {
        if (ratio.OnFrame(intervalMs, target)) {
            changes.push_back(ratio.ratio());
        }
    }
    return changes;
}

constexpr double ON_TIME = 16.7;
constexpr double LONG = 33.3;
constexpr int W = WebScenePixelRatio::WINDOW;

TEST(WebScenePixelRatio, StartsAtTheScreensRatioUpToTwoAndStepsDownToOneWhileFramesRunLong) {
    const struct {
        double device;
        double start;
        std::vector<double> steps;  // while every frame runs long
    } CASES[] = {
        {3.0, 2.0, {1.75, 1.5, 1.25, 1.0}},
        {2.0, 2.0, {1.75, 1.5, 1.25, 1.0}},
        {1.5, 1.5, {1.25, 1.0}},
        {1.0, 1.0, {}},
        {0.8, 0.8, {}},  // a zoomed-out desktop page: never above its own ratio
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.device);
        WebScenePixelRatio ratio;
        ratio.SetDeviceRatio(c.device);
        EXPECT_EQ(ratio.ratio(), c.start);
        // One step per window of long frames, and none below the floor.
        EXPECT_EQ(Drive(ratio, W * 10, LONG), c.steps);
    }
}

TEST(WebScenePixelRatio, ComesBackAStepAtATimeOnceFramesRunOnTimeAndNeverAboveItsStart) {
    WebScenePixelRatio ratio;
    ratio.SetDeviceRatio(3.0);
    Drive(ratio, W * 2, LONG);
    ASSERT_EQ(ratio.ratio(), 1.5);
    // Nothing before the wait, then a step; the next once that step held.
    EXPECT_TRUE(Drive(ratio, WebScenePixelRatio::FIRST_WAIT - 1, ON_TIME).empty());
    EXPECT_EQ(Drive(ratio, W, ON_TIME), (std::vector<double>{1.75}));
    EXPECT_EQ(Drive(ratio, WebScenePixelRatio::FIRST_WAIT * 4, ON_TIME), (std::vector<double>{2.0}));
    EXPECT_TRUE(Drive(ratio, WebScenePixelRatio::LONGEST_WAIT * 2, ON_TIME).empty());
}

TEST(WebScenePixelRatio, AStepUpThatRunsLongIsTakenBackAndTheNextTryWaitsTwiceAsLong) {
    WebScenePixelRatio ratio;
    ratio.SetDeviceRatio(2.0);
    Drive(ratio, W, LONG);
    ASSERT_EQ(ratio.ratio(), 1.75);
    // A device that manages 1.75 but not 2: each try at 2 is undone at once.
    int wait = WebScenePixelRatio::FIRST_WAIT;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(Drive(ratio, wait - W, ON_TIME).empty());
        EXPECT_EQ(Drive(ratio, W, ON_TIME), (std::vector<double>{2.0}));
        EXPECT_EQ(Drive(ratio, W, LONG), (std::vector<double>{1.75}));
        wait *= 2;
    }
}

TEST(WebScenePixelRatio, PausesAreNotFramesAndAThirtyFrameTargetIsOnTimeAtThirty) {
    WebScenePixelRatio ratio;
    ratio.SetDeviceRatio(2.0);
    // A hidden page's first frame back, and the frame after a restart.
    EXPECT_TRUE(Drive(ratio, W * 4, 5000.0).empty());
    EXPECT_TRUE(Drive(ratio, W * 4, 0.0).empty());
    // The battery saver's 30 fps is its own pace, not long frames of 60.
    EXPECT_TRUE(Drive(ratio, W * 4, 33.3, 30).empty());
    EXPECT_EQ(Drive(ratio, W, 50.0, 30), (std::vector<double>{1.75}));
}

TEST(WebScenePixelRatio, OneSlowFrameInAWindowMovesNothingAndSlowSoftwareDrawingStillCounts) {
    WebScenePixelRatio ratio;
    ratio.SetDeviceRatio(2.0);
    for (int i = 0; i < W * 4; ++i) {
        EXPECT_FALSE(ratio.OnFrame(i % W == 0 ? 900.0 : ON_TIME, 60));  // a level being built
    }
    // A GPU that manages three frames a second is drawing, not pausing.
    EXPECT_EQ(Drive(ratio, W, 330.0), (std::vector<double>{1.75}));
}

TEST(WebScenePixelRatio, ANewScreenRatioStartsAgainAtItsBest) {
    WebScenePixelRatio ratio;
    ratio.SetDeviceRatio(3.0);
    Drive(ratio, W * 4, LONG);
    ASSERT_EQ(ratio.ratio(), 1.0);
    ratio.SetDeviceRatio(3.0);  // the same screen: nothing changes
    EXPECT_EQ(ratio.ratio(), 1.0);
    ratio.SetDeviceRatio(2.0);  // moved to another screen
    EXPECT_EQ(ratio.ratio(), 2.0);
}

}  // namespace
}  // namespace Halden
