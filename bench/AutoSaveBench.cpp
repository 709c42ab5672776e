// The frame that auto-saves, as the frame thread pays for it: the progress
// record of a few levels saved to files in a real folder (a flushed disk).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/services/save/Singleton.hpp"
#include "game/shell/AutoSaveSystem.hpp"
#include "platform/storage/FilePreferencesStore.hpp"

namespace {

// On the build's own disk, not a memory-backed /tmp, so the flushes are real.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::current_path() / "ploma-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_AutoSaveFrame(benchmark::State& state) {
    BenchFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot make a folder for the saves here");
        return;
    }
    Halden::FilePreferencesStore store(folder.path());
    Orvane::Singleton::SetStore(&store);
    Orvane::Singleton::instance = std::make_unique<Orvane::Singleton>();
    Orvane::Singleton& singleton = *Orvane::Singleton::instance;
    singleton.LoadSave();  // nothing stored: saves are allowed from here on
    for (int i = 1; i <= 5; ++i) {
        singleton.saveData.levels.emplace_back("Level_" + std::to_string(i));
    }
    singleton.saveData.gameData.currentMoney = 123456;
    Ploma::AutoSaveSystem autoSave;
    for (auto _ : state) {
        autoSave.time = Ploma::AutoSaveSystem::AUTO_SAVE_PERIOD;
        autoSave.OnUpdate(1.0f / 60.0f);  // the frame that saves
        state.PauseTiming();
        // Saves are 5 s apart in play: the next frame finds the disk idle.
#if __has_include("platform/storage/StoreWriter.hpp")
        singleton.FinishWrites();
#endif
        state.ResumeTiming();
    }
    Orvane::Singleton::instance.reset();
    Orvane::Singleton::SetStore(nullptr);
}
// A fixed count: the untimed wait for the disk would otherwise make it run for minutes.
BENCHMARK(BM_AutoSaveFrame)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
