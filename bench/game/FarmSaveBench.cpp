// A player far along starts as fast as a new one: the game scene started from
// a save on farm 1 and from one on farm 40 (forty level records, a farm made
// by the farm rule), up to its first played frames.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "bench/game/AutoplayedGame.hpp"

namespace {

std::string SaveOnFarm(int farm) {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < farm; ++i) {
        levels.push_back({{"levelName", "Farm " + std::to_string(i + 1)},
                          {"currentPlotsBoughtCount", i + 1 < farm ? 12 : 1},
                          {"hasCompletedTutorial", true}});
    }
    // The names only need to be records the game does not look for: the
    // current farm's record is made at its start, as on a first visit.
    return nlohmann::json{
        {"gameData", {{"currentLevelIndex", farm - 1}, {"currentMoney", 500}}},
        {"harvestStat",
         {{"currentMaxHarvestIncrement", 0},
          {"currentWidthIncrement", 0.0},
          {"currentMaxHarvestUpgradeIndex", 0},
          {"currentWidthUpgradeIndex", 0}}},
        {"movementStat", {{"currentMoveSpeedIncrement", 0}, {"currentMoveSpeedUpgradeIndex", 0}}},
        {"levels", levels}}
        .dump();
}

void BM_GameStartFromSave(benchmark::State& state) {
    const std::string save = SaveOnFarm(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PlomaBench::AutoplayedGame game("ploma-bench-farm-save", save.c_str());
        if (!game.error().empty()) {
            state.SkipWithError(game.error().c_str());
            return;
        }
        for (int frame = 0; frame < 5; ++frame) {
            game.Frame();
        }
    }
    state.counters["saveBytes"] = static_cast<double>(save.size());
}
BENCHMARK(BM_GameStartFromSave)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
