// One frame of the real game in the middle of level 3, headless: the
// GameScene loaded from a written save (level 3 with four of its plots owned
// and a few upgrades), warmed up by a minute of the autopilot's play so the
// field is sown, growing and being harvested. Only the game's frame is
// timed; the autopilot's look at the game between frames is not.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/GameSession.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "framework/services/save/Singleton.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace {

constexpr int WARM_UP_FRAMES = 3600;

const char* MID_LEVEL_3 =
    R"({"gameData":{"currentLevelIndex":2,"currentMoney":300},)"
    R"("harvestStat":{"currentMaxHarvestIncrement":30,"currentWidthIncrement":0.1,)"
    R"("currentMaxHarvestUpgradeIndex":3,"currentWidthUpgradeIndex":1},)"
    R"("movementStat":{"currentMoveSpeedIncrement":100,"currentMoveSpeedUpgradeIndex":1},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":6,"hasCompletedTutorial":true},)"
    R"({"levelName":"Apple Orchard","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Windmill Hill","currentPlotsBoughtCount":4,"hasCompletedTutorial":true}]})";

void BM_FullFrameMidLevel3(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ploma-bench-full-frame";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "GameSave") << MID_LEVEL_3;

    // The repository's assets, however the other benchmarks set up the store.
    setenv("PLOMA_ASSETS", PLOMA_SOURCE_DIR "/assets", 0);
    PlomaApp::AppOptions options;
    options.headless = true;
    options.dataDir = data;
    PlomaApp::GameSession session(options);
    if (session.Prepare() != 0) {
        state.SkipWithError("the session did not start");
        return;
    }
    Halden::HeadlessBackend backend(
        {.frameTime = 1.0f / 60.0f, .screenSize = {540, 960}, .touchScreen = true});
    session.Attach(backend, nullptr);
    if (session.LoadFirstScene() != 0) {
        state.SkipWithError("GameScene did not load");
        return;
    }
    PlomaApp::Autopilot pilot(0);
    const PlomaApp::Autopilot::Sink feed = [](const Halden::RawInputEvent& e) { Halden::Input::Feed(e); };
    std::int64_t frame = 0;
    const auto look = [&] {
        if (frame++ % 2 == 0) {
            pilot.Update(session.Snapshot(backend), session.engine().scene(), feed);
        } else {
            pilot.Tick(feed);
        }
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        look();
        backend.RunFrame(session.engine());
    }
    for (auto _ : state) {
        state.PauseTiming();
        look();
        state.ResumeTiming();
        backend.RunFrame(session.engine());
    }
    state.counters["level"] = session.Snapshot(backend)["level"]["index"].get<int>() + 1;
    session.engine().SetScene(nullptr);
    Orvane::Singleton::instance.reset();
    Orvane::Singleton::SetStore(nullptr);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FullFrameMidLevel3)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
