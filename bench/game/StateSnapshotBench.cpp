// The autopilot's look at the game on a full field: the state snapshot it
// reads every other frame, taken on level 5 with all twelve plots owned,
// after a minute of the autopilot's play (the field sown, growing and being
// harvested). Only the snapshot is timed, with its teardown; the frames
// between snapshots are not.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameSession.hpp"
#include "app/StateSnapshot.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "framework/services/save/Singleton.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"

namespace {

constexpr int WARM_UP_FRAMES = 3600;

const char* FULL_LEVEL_5 =
    R"({"gameData":{"currentLevelIndex":4,"currentMoney":24100},)"
    R"("harvestStat":{"currentMaxHarvestIncrement":100,"currentWidthIncrement":0.0,)"
    R"("currentMaxHarvestUpgradeIndex":10,"currentWidthUpgradeIndex":0},)"
    R"("movementStat":{"currentMoveSpeedIncrement":0,"currentMoveSpeedUpgradeIndex":0},)"
    R"("levels":[{"levelName":"Sunny Meadow","currentPlotsBoughtCount":6,"hasCompletedTutorial":true},)"
    R"({"levelName":"Apple Orchard","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Windmill Hill","currentPlotsBoughtCount":9,"hasCompletedTutorial":true},)"
    R"({"levelName":"Pond Farm","currentPlotsBoughtCount":12,"hasCompletedTutorial":true},)"
    R"({"levelName":"Golden Valley","currentPlotsBoughtCount":12,"hasCompletedTutorial":true}]})";

void BM_StateSnapshotFullField(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ploma-bench-snapshot";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "GameSave") << FULL_LEVEL_5;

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
    // Two frames per look, as the game's session plays them.
    const auto play = [&] {
        pilot.Update(session.Snapshot(backend), session.engine().scene(), feed);
        backend.RunFrame(session.engine());
        pilot.Tick(feed);
        backend.RunFrame(session.engine());
        frame += 2;
    };
    while (frame < WARM_UP_FRAMES) {
        play();
    }
    std::size_t members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play();
        state.ResumeTiming();
        const nlohmann::json snapshot = PlomaApp::StateSnapshot::Capture(session.engine(), backend);
        members += snapshot.size();
    }
    benchmark::DoNotOptimize(members);
    const nlohmann::json last = PlomaApp::StateSnapshot::Capture(session.engine(), backend);
    state.counters["level"] = last["level"]["index"].get<int>() + 1;
    state.counters["plots"] = static_cast<double>(last["plots"].size());
    state.counters["crops"] = last["crops"]["planted"].get<int>();
    session.engine().SetScene(nullptr);
    Orvane::Singleton::instance.reset();
    Orvane::Singleton::SetStore(nullptr);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StateSnapshotFullField)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
