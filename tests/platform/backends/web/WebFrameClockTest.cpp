/*
 * Checks how browser animation timestamps in milliseconds become game frame times in seconds, and
 * which animation frames are skipped to hold a target rate. Advance returns an empty optional for
 * a skipped frame and the elapsed time for one that should run, so a result of zero still means
 * the frame runs. A target of 0 means no limit. The clock remembers earlier calls, so each test
 * makes its own and feeds it timestamps in sequence.
 */
#include "platform/backends/web/WebFrameClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Halden {
namespace {

struct Frames {
    int ran = 0;
    double advanced = 0.0;  // seconds of game time
};

// Animation frames every `periodMs` for `durationMs`, starting after the first.
Frames Drive(WebFrameClock& clock, double startMs, double periodMs, double durationMs, int target) {
    Frames run;
    // The caller has already passed startMs to the clock, so this begins one period later. The
    // small slack keeps rounding in the repeated additions from dropping the last frame.
    for (double t = startMs + periodMs; t <= startMs + durationMs + 1e-6; t += periodMs) {
        if (const std::optional<float> dt = clock.Advance(t, target)) {
            ++run.ran;
            run.advanced += *dt;
        }
    }
    return run;
}

TEST(WebFrameClock, TheFirstFrameAndTheFirstAfterARestartTakeNoTime) {
    WebFrameClock clock;
    EXPECT_EQ(clock.Advance(5000.0, 0), 0.0f);
    // 5016 - 5000 is 16 ms, given as 0.016 seconds.
    EXPECT_FLOAT_EQ(*clock.Advance(5016.0, 0), 0.016f);
    EXPECT_FLOAT_EQ(*clock.Advance(5050.0, 0), 0.034f);

    clock.Restart();  // the page was hidden for a minute
    // Without the restart this frame would report the whole gap since 5050, almost 60 seconds.
    EXPECT_EQ(clock.Advance(65000.0, 60), 0.0f);
    EXPECT_FLOAT_EQ(*clock.Advance(65016.7, 60), 0.0167f);
}

TEST(WebFrameClock, ATargetRateIsKeptOnDisplaysOfAnyRefreshRate) {
    struct Case {
        double refreshHz;
        int target;
        int framesPerSecond;
    };
    for (const Case& c : std::vector<Case>{{60.0, 60, 60},
                                           {120.0, 60, 60},
                                           {90.0, 60, 60},
                                           {144.0, 60, 72},
                                           {120.0, 0, 120},
                                           {60.0, 30, 30}}) {
        SCOPED_TRACE(testing::Message() << c.refreshHz << " Hz display, target " << c.target);
        WebFrameClock clock;
        clock.Advance(1000.0, c.target);
        const Frames run = Drive(clock, 1000.0, 1000.0 / c.refreshHz, 1000.0, c.target);
        EXPECT_NEAR(run.ran, c.framesPerSecond, 1);
        // A skipped frame's time is carried into the next one that runs. At 120 Hz with a target
        // of 60, about 60 of the 120 frames run, each with about 0.0167 seconds, which still adds
        // up to one second.
        EXPECT_NEAR(run.advanced, 1.0, 1.0 / c.refreshHz) << "game time keeps to the clock";
    }
}

TEST(WebFrameClock, ADisplayNearTheTargetRateSkipsNoFrame) {
    // Jittery timestamps, and displays a little off 60 Hz, for a minute.
    for (const double periodMs : {16.5, 16.6, 16.7, 16.8}) {
        WebFrameClock clock;
        double t = 0.0;
        clock.Advance(t, 60);
        int skipped = 0;
        for (int i = 0; i < 3600; ++i) {
            // The offsets cancel in pairs, so the average period stays the same while single gaps
            // alternate, for example 15 and 18 ms for a period of 16.5.
            t += periodMs + ((i % 2 == 0) ? -1.5 : 1.5);
            skipped += clock.Advance(t, 60).has_value() ? 0 : 1;
        }
        // Holding strictly to 60 per second would fail here: 3600 frames of 16.5 ms last 59.4
        // seconds, room for only 3564 frames, so 36 would be skipped.
        EXPECT_EQ(skipped, 0) << "a " << 1000.0 / periodMs << " Hz display";
    }
}

TEST(WebFrameClock, AfterAStallFramesArePacedFromNowInsteadOfRushingToCatchUp) {
    WebFrameClock clock;
    clock.Advance(0.0, 60);
    EXPECT_TRUE(clock.Advance(16.7, 60).has_value());
    const std::optional<float> stalled = clock.Advance(600.0, 60);
    ASSERT_TRUE(stalled.has_value());
    EXPECT_NEAR(*stalled, 0.5833, 1e-3) << "the whole stall is reported; the engine caps long frames";
    // On a 120 Hz display right after the stall: every other frame, as before.
    const Frames run = Drive(clock, 600.0, 1000.0 / 120.0, 500.0, 60);
    // The stall is worth about 35 frames at the target rate. If they were still owed, frames would
    // run on consecutive refreshes; instead about 30 of the 60 refreshes in this half second run.
    EXPECT_NEAR(run.ran, 30, 1);
}

TEST(WebFrameClock, ATimestampGoingBackwardsTakesNoTime) {
    WebFrameClock clock;
    clock.Advance(1000.0, 0);
    EXPECT_EQ(clock.Advance(990.0, 0), 0.0f);
    // Measured from 990, not from 1000: the clock takes the earlier timestamp as its new
    // reference, so 1006 gives 16 ms.
    EXPECT_FLOAT_EQ(*clock.Advance(1006.0, 0), 0.016f);
}

}  // namespace
}  // namespace Halden
