/*
 * Sends vibration events through a master system whose roster holds just the haptics system, and
 * compares what a recording vibrator received. The same type gives different lengths below and
 * from API level 28, as pulses or as a pattern.
 */
#include "framework/services/haptics/HapticsSystem.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "platform/device/RecordingVibrator.hpp"
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

using Call = Halden::RecordingVibrator::Call;
using Orvane::HapticsType;

TEST(HapticsSystem, PlaysTheTypesVibrationForTheDevicesApiLevel) {
    PlomaTest::UseTestRegistry();
    struct Case {
        HapticsType type;
        int apiLevel;
        std::vector<Call> calls;
        int apiLevelReads;
    };
    // Light is 10 at level 27 and 40 at 28, so the change lies between these two. Tiny plays
    // nothing and does not even ask for the level, while the value 0 asks once and then plays
    // nothing.
    const Case cases[] = {
        {HapticsType::Light, 27, {{Call::Kind::Pulse, 10, {}, -1}}, 1},
        {HapticsType::Light, 28, {{Call::Kind::Pulse, 40, {}, -1}}, 1},
        {HapticsType::Medium, 27, {{Call::Kind::Pulse, 20, {}, -1}}, 1},
        {HapticsType::Medium, 28, {{Call::Kind::Pulse, 60, {}, -1}}, 1},
        {HapticsType::Success, 27, {{Call::Kind::Pattern, 0, {0, 20, 50, 20}, -1}}, 1},
        {HapticsType::Success, 33, {{Call::Kind::Pattern, 0, {0, 60, 50, 60}, -1}}, 1},
        {HapticsType::Tiny, 28, {}, 0},
        {static_cast<HapticsType>(0), 28, {}, 1},
    };
    Halden::RecordingVibrator vibrator;
    Halden::Vibrator::SetCurrent(&vibrator);
    std::vector<std::unique_ptr<Orvane::AGameSystem>> roster;
    roster.push_back(std::make_unique<Orvane::HapticsSystem>());
    Orvane::MasterSystem master(nullptr, std::move(roster));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at API level " << c.apiLevel);
        // Clears the record of calls and level reads, so that each row counts only its own event.
        vibrator.Clear();
        vibrator.SetApiLevel(c.apiLevel);
        master.gameEvent()->onVibrate(c.type);
        EXPECT_EQ(vibrator.calls(), c.calls);
        EXPECT_EQ(vibrator.apiLevelReads(), c.apiLevelReads);
    }
    // The current vibrator is a pointer shared by the process and this one lives on the stack, so
    // it must be withdrawn before the test returns.
    Halden::Vibrator::SetCurrent(nullptr);
}
