// The game killed at any moment soon after something of worth (a sale, a
// purchase) has already saved it: the store on disk then, which is all the
// next start reads, holds the event.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/services/save/Singleton.hpp"
#include "platform/storage/FilePreferencesStore.hpp"
#include "tests/platform/storage/TempDir.hpp"
#include "tests/support/GameRun.hpp"

using nlohmann::json;

namespace {

// What the save holds of a frame's state: the money (in hand and owed), the
// plots and the upgrades.
struct Worth {
    long long money = 0;
    int plots = 0;
    int upgrades = 0;
    friend bool operator==(const Worth&, const Worth&) = default;
};

Worth OfState(const json& state) {
    Worth w;
    w.money = state["money"].get<long long>() + state["moneyInFlight"]["owed"].get<long long>();
    w.plots = state["level"]["plotsOwned"];
    for (const char* kind : {"capacity", "width", "speed"}) {
        w.upgrades += state["upgrades"][kind]["bought"].get<int>();
    }
    return w;
}

Worth OfSave(const json& save) {
    return {save["gameData"]["currentMoney"].get<long long>(), save["levels"][0]["currentPlotsBoughtCount"],
            save["harvestStat"]["currentMaxHarvestUpgradeIndex"].get<int>() +
                save["harvestStat"]["currentWidthUpgradeIndex"].get<int>() +
                save["movementStat"]["currentMoveSpeedUpgradeIndex"].get<int>()};
}

std::string Text(const Worth& w) {
    return std::to_string(w.money) + " money, " + std::to_string(w.plots) + " plots, " +
           std::to_string(w.upgrades) + " upgrades";
}

// The autopilot's first sales and purchases; after each, a kill falls on a
// random frame within 2 s. What is on disk then (the writes that had time to
// finish) must be the state of a frame at or after the event.
TEST(KilledAfterAnEvent, TheStoreAlreadyHoldsEverySaleAndPurchase) {
    PlomaTest::TempDir dir;
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> within(1, 120);

    std::vector<Worth> worth;  // per frame, from the first with a level
    std::vector<std::int64_t> eventAt;
    std::vector<std::int64_t> killAt;
    int sales = 0;
    int purchases = 0;
    const PlomaTest::GameRun run{.dataDir = dir.path() / "data", .frames = 6000, .autoplay = true};
    std::int64_t first = -1;
    run.Play([&](std::int64_t frame, const json& state) {
        if (!state.contains("level") || !state["level"].contains("plotsOwned") ||
            !state.contains("moneyInFlight") || !state.contains("upgrades")) {
            return;
        }
        if (first < 0) {
            first = frame;
        }
        const Worth now = OfState(state);
        if (!worth.empty()) {
            const Worth& before = worth.back();
            const bool sale = now.money > before.money;
            const bool purchase = now.plots > before.plots || now.upgrades > before.upgrades;
            if ((sale || purchase) && killAt.size() < 12) {
                sales += sale ? 1 : 0;
                purchases += purchase ? 1 : 0;
                eventAt.push_back(frame);
                killAt.push_back(frame + within(random));
            }
        }
        worth.push_back(now);
        for (std::size_t i = 0; i < killAt.size(); ++i) {
            if (killAt[i] != frame) {
                continue;
            }
            // A kill leaves the store as the finished writes left it.
            Orvane::Singleton::instance->FinishWrites();
            const auto stored = Halden::FilePreferencesStore(dir.path() / "data").GetString("GameSave").value;
            ASSERT_TRUE(stored.has_value());
            const Worth saved = OfSave(json::parse(*stored));
            bool found = false;
            for (std::int64_t f = eventAt[i]; f <= frame && !found; ++f) {
                found = worth[static_cast<std::size_t>(f - first)] == saved;
            }
            EXPECT_TRUE(found) << "killed at frame " << frame << ", " << frame - eventAt[i]
                               << " after the event at " << eventAt[i] << ": the store holds " << Text(saved)
                               << ", the event made it "
                               << Text(worth[static_cast<std::size_t>(eventAt[i] - first)]);
        }
    });
    EXPECT_GE(sales, 2);
    EXPECT_GE(purchases, 2);
}

}  // namespace
