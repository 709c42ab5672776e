// One frame of the real game in the middle of level 3, headless: the
// GameScene loaded from a written save (level 3 with four of its plots owned
// and a few upgrades), warmed up by a minute of the autopilot's play so the
// field is sown, growing and being harvested. Only the game's frame is
// timed; the autopilot's look at the game between frames is not.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/game/AutoplayedGame.hpp"

namespace {

constexpr int WARM_UP_FRAMES = 3600;

const char* MID_LEVEL_3 =
    R"({"gameData":{"currentLevelIndex":2,"currentMoney":300},)"
    R"("harvestStat":{"currentMaxHarvestIncrement":30,"currentWidthIncrement":0.1,)"
    R"("currentMaxHarvestUpgradeIndex":3,"currentWidthUpgradeIndex":1},)"
    R"("movementStat":{"currentMoveSpeedIncrement":100,"currentMoveSpeedUpgradeIndex":1},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Apple Orchard","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Windmill Hill","currentPlotsBoughtCount":4,"hasCompletedTutorial":true}]})";

void BM_FullFrameMidLevel3(benchmark::State& state) {
    PlomaBench::AutoplayedGame game("ploma-bench-full-frame", MID_LEVEL_3);
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    game.Play(WARM_UP_FRAMES);
    for (auto _ : state) {
        state.PauseTiming();
        game.Look();
        state.ResumeTiming();
        game.Frame();
    }
    state.counters["level"] = game.session().Snapshot(game.backend())["level"]["index"].get<int>() + 1;
}
BENCHMARK(BM_FullFrameMidLevel3)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
