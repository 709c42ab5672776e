/*
 * Checks, frame by frame, that the auto-save writes its key once the time since the last save goes
 * past the period, and not before.
 */
#include "game/shell/AutoSaveSystem.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/GameSceneFixture.hpp"

using AutoSaveSystem = PlomaTest::GameStoreFixture;

TEST_F(AutoSaveSystem, SavesOnTheFrameThatTakesTheTimeStrictlyPastThePeriod) {
    MakeProgress();

    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<bool> saved;  // whether each frame saved
    };
    // In the last case a carried-over second would make 1 + 4.5 and save on the second frame;
    // starting from zero, it takes 4.5 + 0.6.
    const Case cases[] = {
        {"exactly the period", {5.0f}, {false}},
        {"just past it", {5.0f, 0.001f}, {false, true}},
        {"in halves", {2.5f, 2.5f, 0.5f}, {false, false, true}},
        {"overshoot is dropped", {6.0f, 4.5f, 0.6f}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new system for each case starts with no time counted.
        Ploma::AutoSaveSystem autoSave;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Removed before each frame, so finding the key afterwards means this very frame
            // saved.
            ASSERT_TRUE(store.DeleteKey("GameSave").ok());
            autoSave.OnUpdate(c.frames[i]);
            EXPECT_EQ(store.HasKey("GameSave"), c.saved[i]) << "frame " << i + 1;
        }
    }
}
